#pragma once
// Base64 text (the standard alphabet, padded with "="), the form byte arguments take on the bridge.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::bridge {

struct Base64Result {
    std::vector<std::uint8_t> bytes;
    std::string problem;  // empty when the text decoded
};

// Decodes padded standard base64; anything else (whitespace, URL-safe letters, missing padding,
// text after the padding) is refused with a short description of what was wrong.
Base64Result decodeBase64(std::string_view text);

std::string encodeBase64(const std::vector<std::uint8_t>& bytes);

}  // namespace orvex::bridge
