/*
 * Decodes standard base64 text into bytes, with or without its "=" padding. A 256-entry table
 * built at compile time maps each character to its 6-bit value, or -1 outside the alphabet.
 * decodeBase64 strips the padding, shifts six bits per character into an accumulator and emits a
 * byte for every eight bits held.
 */
#include "bridge/base64_bytes.hpp"

#include <array>

namespace orvex::bridge {

namespace {

constexpr std::array<std::int8_t, 256> makeTable() {
    std::array<std::int8_t, 256> t{};
    t.fill(-1);
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        t[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    }
    return t;
}

constexpr auto kTable = makeTable();

}  // namespace

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    // Padding is stripped only from a length that is a multiple of 4; an "=" anywhere else maps to
    // -1 and fails the decode.
    if (text.size() % 4 == 0 && text.ends_with("==")) {
        text.remove_suffix(2);
    } else if (text.size() % 4 == 0 && text.ends_with("=")) {
        text.remove_suffix(1);
    }
    // One leftover character holds only 6 bits, too few for a byte; two or three leftover
    // characters give one or two bytes.
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int held = 0;
    for (const char c : text) {
        const std::int8_t v = kTable[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out.push_back(static_cast<std::uint8_t>((bits >> held) & 0xFF));
        }
    }
    // Leftover bits of the last group must be zero in canonical base64.
    if ((bits & ((1U << held) - 1)) != 0) return std::nullopt;
    return out;
}

}  // namespace orvex::bridge
