#pragma once
// Whole-file reads and writes that report the operating system's error text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::host {

struct FileBytes {
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::string error;  // the operating system's text when not ok
};

FileBytes readFileBytes(const std::string& path);

// Creates or truncates the file; returns the operating system's error text, empty on success.
std::string writeFileBytes(const std::string& path, std::string_view contents);

}  // namespace orvex::host
