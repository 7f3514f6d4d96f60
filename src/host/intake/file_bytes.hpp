#pragma once
// Whole-file reads that report the operating system's error text.

#include <cstdint>
#include <string>
#include <vector>

#include "core/analysis/script_size.hpp"

namespace orvex::host {

inline constexpr std::string_view kNotRegularFile =
    "It is not a regular file (a folder, device or pipe), so it cannot be read as a script.";

struct FileBytes {
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::string error;  // the operating system's text (or one of the texts above) when not ok
};

// Reads a regular file of at most `maxBytes` bytes. Anything else (a folder, a device such as
// /dev/zero, a pipe, which would block) is refused without being read, and so is a larger file,
// with core::kScriptTooLarge.
FileBytes readFileBytes(const std::string& path, std::size_t maxBytes = core::kMaxScriptBytes);

}  // namespace orvex::host
