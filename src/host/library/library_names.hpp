#pragma once
// Finding a free file name in a library folder (names themselves are cleaned by
// core::cleanFileName).

#include <filesystem>

namespace orvex::host {

// The path itself when nothing exists there, else "{stem} ({n}){ext}" for the first free n in
// 2..499, the stem shortened on a character boundary when the name would pass 255 bytes. Throws
// LibraryError("Could not allocate a unique filename.") when all are taken.
std::filesystem::path uniquePath(const std::filesystem::path& path);

}  // namespace orvex::host
