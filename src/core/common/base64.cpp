/*
 * Decodes base64 by shifting each 6-bit value into an accumulator and emitting a byte whenever at
 * least eight bits are waiting; fewer than eight leftover bits at the end are dropped.
 */
#include "core/common/base64.hpp"

namespace orvex::core {

namespace {
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t acc = 0;
    int bits = 0;
    int count = 0;
    bool padded = false;
    for (const char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        const int v = sextet(c);
        // After any "=", a further alphabet character fails, so padding may appear only at the
        // end.
        if (v < 0 || padded) return std::nullopt;
        // The accumulator keeps growing and wraps, but only its low bits are read, and fewer than
        // 14 of them are ever needed.
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        ++count;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    // A lone last character in a group carries only six bits, too few for a byte: 5 characters
    // fail, while 6 give four bytes.
    if (count % 4 == 1) return std::nullopt;
    return out;
}

}  // namespace orvex::core
