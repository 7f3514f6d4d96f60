#pragma once
// Whole-file reads that report the operating system's error text.

#include <cstdint>
#include <string>
#include <vector>

namespace orvex::host {

struct FileBytes {
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::string error;  // the operating system's text when not ok
};

FileBytes readFileBytes(const std::string& path);

}  // namespace orvex::host
