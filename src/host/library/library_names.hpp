#pragma once
// File-name rules of the document library: cleaning a requested name and finding a free one.

#include <filesystem>
#include <string>

namespace orvex::host {

// Forbidden characters (" * / : < > ? \ | and the control characters U+0000-U+001F and
// U+007F-U+009F) become hyphens; blanks are trimmed at both ends; at most 180 characters are
// kept; an empty result is "document".
std::string sanitizeFilename(const std::string& name);

// The path itself when nothing exists there, else "{stem} ({n}){ext}" for the first free n in
// 2..499. Throws LibraryError("Could not allocate a unique filename.") when all are taken.
std::filesystem::path uniquePath(const std::filesystem::path& path);

}  // namespace orvex::host
