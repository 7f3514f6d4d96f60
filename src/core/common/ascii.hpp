#pragma once
// ASCII-only character tests and case changes, for patterns and keys whose letters are all ASCII.
// Text shown to people is cased with case_mapping.hpp (full Unicode mappings) instead.

#include <array>
#include <cstddef>

namespace orvex::core {

constexpr char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool isAsciiAlpha(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

inline constexpr std::array<bool, 256> kAsciiWordChars = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    return table;
}();

// A regular expression's \w: ASCII letters, digits and underscore.
constexpr bool isAsciiWordChar(char c) {
    return kAsciiWordChars[static_cast<unsigned char>(c)];
}

}  // namespace orvex::core
