/*
 * Encodes bytes as padded standard base64 and decodes it strictly, returning a described problem
 * instead of throwing. A table built at compile time gives each character's 6-bit value, or -1.
 * Decoding checks the length, counts up to two trailing "=", then gathers six bits per character
 * and emits a byte for every eight.
 */
#include "bridge/common/base64.hpp"

#include <array>

namespace orvex::bridge {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> makeValues() {
    std::array<int, 256> values{};
    for (auto& v : values) v = -1;
    // kAlphabet holds 65 characters including its terminator; only the first 64 are entered.
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = i;
    return values;
}
constexpr std::array<int, 256> kValues = makeValues();

Base64Result failure(std::string problem) {
    return {{}, std::move(problem)};
}

}  // namespace

Base64Result decodeBase64(std::string_view text) {
    // Padding is required, so unpadded text fails here; empty text passes and decodes to no bytes.
    if (text.size() % 4 != 0) {
        return failure("its length, " + std::to_string(text.size()) +
                       " characters, is not a multiple of 4");
    }
    // Up to two "=" close the text; nothing follows them.
    std::size_t padding = 0;
    // A third "=" stays in the data part and fails as a non-base64 character, as does any "="
    // before the end.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    const std::size_t data = text.size() - padding;
    Base64Result out;
    out.bytes.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int held = 0;
    for (std::size_t i = 0; i < data; ++i) {
        const int v = kValues[static_cast<unsigned char>(text[i])];
        if (v < 0) {
            return failure("the character at position " + std::to_string(i + 1) +
                           " is not a base64 character");
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out.bytes.push_back(static_cast<std::uint8_t>((bits >> held) & 0xFF));
        }
    }
    // The unused low bits of the last character must be zero, or the text is not canonical.
    if (held > 0 && (bits & ((1u << held) - 1)) != 0) {
        return failure("its last character carries bits beyond the data");
    }
    return out;
}

std::string encodeBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Three bytes form 24 bits, split into four 6-bit alphabet indices.
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    // One leftover byte yields two characters and "=="; two leftover bytes yield three characters
    // and "=".
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const std::uint32_t n = (bytes[i] << 16) | (two ? bytes[i + 1] << 8 : 0);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += two ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace orvex::bridge
