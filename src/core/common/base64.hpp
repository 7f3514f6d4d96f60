#pragma once
// Standard base64 (RFC 4648, with padding), used for bytes that travel as text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::core {

std::string base64Encode(const std::uint8_t* data, std::size_t size);
inline std::string base64Encode(const std::vector<std::uint8_t>& bytes) {
    return base64Encode(bytes.data(), bytes.size());
}

// Decodes base64 text; white space is skipped and padding may be missing. Any other character
// outside the alphabet, or a dangling single character, gives none.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

}  // namespace orvex::core
