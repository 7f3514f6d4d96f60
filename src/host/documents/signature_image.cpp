/*
 * Turns a signature data URL into a CheckedImage, throwing ImageError at the first problem.
 * decodeImageDataUrl caps the URL length, accepts only an exact PNG or JPEG base64 header, decodes
 * the base64 and passes the bytes on. A PNG is fully decoded to RGBA through libpng's simplified
 * API, then split into an RGB plane and an alpha plane; the alpha plane is dropped when every
 * pixel is opaque. A JPEG is not decoded: its marker segments are walked only far enough to read
 * the frame size and component count, and its bytes are kept unchanged.
 */
#include "host/documents/signature_image.hpp"

#include <png.h>

#include "core/common/base64.hpp"

namespace orvex::host {

namespace {

// The sides are widened to 64 bits so w * h cannot overflow. 4096 × 4096 is exactly the pixel
// limit, while 8192 × 8192 meets the side limit but fails the pixel limit.
bool withinLimits(std::uint64_t w, std::uint64_t h) {
    return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide && w * h <= kMaxImagePixels;
}

std::uint32_t be16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (static_cast<std::uint32_t>(b[at]) << 8) | b[at + 1];
}

// Start-of-frame markers are C0 to CF, except C4 (Huffman tables), C8 (reserved) and CC
// (arithmetic conditioning), which share that range.
bool isStartOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

CheckedImage decodePng(const std::vector<std::uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        throw ImageError();
    }
    // The size is checked from the header alone, before the pixel buffer is allocated.
    if (!withinLimits(image.width, image.height)) {
        png_image_free(&image);
        throw ImageError();
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        throw ImageError();
    }
    CheckedImage out;
    out.kind = CheckedImage::Kind::Raster;
    out.width = image.width;
    out.height = image.height;
    const std::size_t pixels = static_cast<std::size_t>(out.width) * out.height;
    out.rgb.resize(pixels * 3);
    out.alpha.resize(pixels);
    bool opaque = true;
    for (std::size_t i = 0; i < pixels; ++i) {
        out.rgb[i * 3] = rgba[i * 4];
        out.rgb[i * 3 + 1] = rgba[i * 4 + 1];
        out.rgb[i * 3 + 2] = rgba[i * 4 + 2];
        out.alpha[i] = rgba[i * 4 + 3];
        opaque = opaque && out.alpha[i] == 255;
    }
    if (opaque) out.alpha.clear();
    return out;
}

CheckedImage checkJpeg(std::vector<std::uint8_t> bytes) {
    const std::size_t n = bytes.size();
    if (n < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[n - 2] != 0xFF ||
        bytes[n - 1] != 0xD9) {
        throw ImageError();
    }
    // Walk the marker segments up to the start of the scan; the frame header gives the size.
    std::size_t at = 2;
    CheckedImage out;
    out.kind = CheckedImage::Kind::Jpeg;
    bool sawFrame = false;
    while (at + 4 <= n) {
        if (bytes[at] != 0xFF) throw ImageError();
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // The length counts its own two bytes, so the next marker sits at at + 2 + length; a
        // segment that would run past the file is rejected.
        const std::size_t length = be16(bytes, at + 2);
        if (length < 2 || at + 2 + length > n) throw ImageError();
        if (isStartOfFrame(marker)) {
            if (length < 8) throw ImageError();
            // After the length come one precision byte, then height and width big-endian, then the
            // component count (1 for grey, 3 for colour).
            out.height = be16(bytes, at + 5);
            out.width = be16(bytes, at + 7);
            const std::uint8_t components = bytes[at + 9];
            if (components != 1 && components != 3) throw ImageError();
            sawFrame = true;
        }
        if (marker == 0xDA) break;  // start of scan: the compressed data follows
        at += 2 + length;
    }
    if (!sawFrame || !withinLimits(out.width, out.height)) throw ImageError();
    out.jpeg = std::move(bytes);
    return out;
}

CheckedImage decodeImageDataUrl(std::string_view dataUrl) {
    if (dataUrl.size() > kMaxImageDataUrlBytes) throw ImageError();
    const auto comma = dataUrl.find(',');
    if (comma == std::string_view::npos) throw ImageError();
    const std::string_view header = dataUrl.substr(0, comma);
    const std::string_view png = "data:image/png;base64";
    const bool isPng = header == png;
    const bool isJpeg = header == "data:image/jpeg;base64" || header == "data:image/jpg;base64";
    if (!isPng && !isJpeg) throw ImageError();
    auto bytes = core::base64Decode(dataUrl.substr(comma + 1));
    if (!bytes) throw ImageError();
    return isPng ? decodePng(*bytes) : checkJpeg(std::move(*bytes));
}

}  // namespace orvex::host
