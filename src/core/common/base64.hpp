#pragma once
// Lenient base64 decoding (RFC 4648 alphabet) for bytes embedded in data URLs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::core {

// Decodes base64 text; white space is skipped and padding may be missing. Any other character
// outside the alphabet, or a dangling single character, gives none.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

}  // namespace orvex::core
