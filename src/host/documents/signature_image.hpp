#pragma once
// Signature images arrive as data URLs from the interface. They are decoded and checked here,
// before any of their bytes reach the PDF writer, so that a malformed, truncated or oversized
// image fails with one message instead of producing a broken file.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::host {

// The one message shown when a signature image cannot be used.
inline constexpr std::string_view kUnreadableSignatureMessage =
    "The signature image could not be read. Please sign again.";

// Encoded data URL length and pixel limits for a signature image.
inline constexpr std::size_t kMaxImageDataUrlBytes = 8u * 1024u * 1024u;
inline constexpr std::uint32_t kMaxImageSide = 8192;
inline constexpr std::uint64_t kMaxImagePixels = 16ull * 1024ull * 1024ull;

class ImageError : public std::runtime_error {
  public:
    ImageError() : std::runtime_error(std::string(kUnreadableSignatureMessage)) {}
};

// A decoded image ready for drawing: 8-bit RGB pixels and, for a PNG with transparency, an
// 8-bit alpha plane; a JPEG keeps its original bytes (PDF readers decode it).
struct CheckedImage {
    enum class Kind { Raster, Jpeg } kind = Kind::Raster;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgb;    // Raster: width * height * 3
    std::vector<std::uint8_t> alpha;  // Raster: empty, or width * height
    std::vector<std::uint8_t> jpeg;   // Jpeg: the file
};

// Decodes "data:image/png;base64,..." or "data:image/jpeg;base64,..." (also image/jpg); throws
// ImageError for anything else or for bytes that are not a complete image within the limits.
CheckedImage decodeImageDataUrl(std::string_view dataUrl);

// The same checks on raw file bytes.
CheckedImage decodePng(const std::vector<std::uint8_t>& bytes);
CheckedImage checkJpeg(std::vector<std::uint8_t> bytes);

}  // namespace orvex::host
