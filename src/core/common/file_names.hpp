#pragma once
// File names made from what a person typed or titled: one rule for every name the program stores
// or offers to save, so that a name shown in the library is the name on disk.

#include <cstddef>
#include <string>
#include <string_view>

namespace orvex::core {

inline constexpr std::size_t kMaxFileNameChars = 180;
// The longest name Linux file systems take, in bytes.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// A stored file's name from a requested one:
// - the characters " * / : < > ? \ | and the control characters U+0000-U+001F and
//   U+007F-U+009F become hyphens;
// - bidirectional controls (U+061C, U+200E, U+200F, U+202A-U+202E, U+2066-U+2069) are removed,
//   so that a name reads on screen as it is stored;
// - every run of white space becomes one space, and white space is trimmed at both ends;
// - at most 180 characters and 255 bytes are kept, cut on a character boundary and keeping the
//   extension;
// - an empty result, or one made only of dots, is "document".
// Bytes that are not UTF-8 read as U+FFFD.
std::string cleanFileName(std::string_view name);

// `name` cut to at most `maxChars` characters and `maxBytes` bytes on a character boundary; a
// short extension (the last "." and up to 16 bytes after it) is kept and the part before it cut.
std::string fitFileName(std::string_view name, std::size_t maxChars, std::size_t maxBytes);

// A title as one word of a generated file name: ASCII letters, digits, "_" and "-" are kept, every
// run of white space becomes one "_" (none at either end), and at most `maxBytes` are kept.
std::string fileNameWord(std::string_view title, std::size_t maxBytes);

}  // namespace orvex::core
