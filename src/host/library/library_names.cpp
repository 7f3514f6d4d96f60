/*
 * Finds a free name beside an existing path by adding numbered suffixes, checking existence
 * without following links.
 */
#include "host/library/library_names.hpp"

#include <algorithm>
#include <system_error>

#include "core/common/file_names.hpp"
#include "core/common/utf8.hpp"
#include "host/library/library_error.hpp"

namespace orvex::host {

namespace {

bool entryExists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found &&
           !ec;
}

}  // namespace

std::filesystem::path uniquePath(const std::filesystem::path& path) {
    if (!entryExists(path)) return path;
    const std::filesystem::path folder = path.parent_path();
    std::string stem = path.stem().string();
    std::string ext = path.extension().string();
    // A leading-dot name (".notes") has no extension.
    if (stem.empty() || !core::isValidUtf8(stem)) stem = "document";
    // For example, with "report.pdf" taken the first free "report (n).pdf" is returned. `room` is
    // the byte budget left for the stem once the suffix is counted, and fitFileName is given that
    // room.
    for (int n = 2; n <= 499; ++n) {
        const std::string suffix = " (" + std::to_string(n) + ")" + ext;
        const std::size_t room =
            core::kMaxFileNameBytes - std::min(suffix.size(), core::kMaxFileNameBytes);
        const std::filesystem::path candidate =
            folder / (core::fitFileName(stem, core::kMaxFileNameChars, room) + suffix);
        if (!entryExists(candidate)) return candidate;
    }
    throw LibraryError("Could not allocate a unique filename.");
}

}  // namespace orvex::host
