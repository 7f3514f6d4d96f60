#pragma once
// How much screenplay text the program takes in: far more than any feature or a season of
// episodes (a 120-page feature is about 200 kB), little enough that every engine stays within a
// few hundred megabytes. Files, uploads and texts above it are refused with one message.

#include <cstddef>
#include <string_view>

namespace orvex::core {

inline constexpr std::size_t kMaxScriptBytes = std::size_t{16} * 1024 * 1024;

inline constexpr std::string_view kScriptTooLarge =
    "The script is larger than 16 MB, the limit for screenplay text.";

}  // namespace orvex::core
