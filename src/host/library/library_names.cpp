#include "host/library/library_names.hpp"

#include <algorithm>
#include <system_error>

#include "core/common/utf8.hpp"
#include "host/library/library_error.hpp"

namespace orvex::host {

namespace {

bool forbidden(char32_t c) {
    switch (c) {
        case U'"':
        case U'*':
        case U'/':
        case U':':
        case U'<':
        case U'>':
        case U'?':
        case U'\\':
        case U'|':
            return true;
        default:
            return c <= 0x1F || (c >= 0x7F && c <= 0x9F);
    }
}

bool blank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' ||
           c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool entryExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found &&
           !ec;
}

}  // namespace

std::string sanitizeFilename(const std::string& name) {
    std::u32string chars;
    for (std::size_t pos = 0; pos < name.size();) chars += core::decodeUtf8(name, pos);
    for (char32_t& c : chars) {
        if (forbidden(c)) c = U'-';
    }
    std::size_t begin = 0;
    std::size_t end = chars.size();
    while (begin < end && blank(chars[begin])) ++begin;
    while (end > begin && blank(chars[end - 1])) --end;
    end = std::min(end, begin + 180);
    std::string out;
    for (std::size_t i = begin; i < end; ++i) core::appendUtf8(out, chars[i]);
    return out.empty() ? "document" : out;
}

std::filesystem::path uniquePath(const std::filesystem::path& path) {
    if (!entryExists(path)) return path;
    const std::filesystem::path folder = path.parent_path();
    std::string stem = path.stem().string();
    std::string ext = path.extension().string();
    // A leading-dot name (".notes") has no extension.
    if (stem.empty() || !core::isValidUtf8(stem)) stem = "document";
    for (int n = 2; n <= 499; ++n) {
        const std::filesystem::path candidate =
            folder / (stem + " (" + std::to_string(n) + ")" + ext);
        if (!entryExists(candidate)) return candidate;
    }
    throw LibraryError("Could not allocate a unique filename.");
}

}  // namespace orvex::host
