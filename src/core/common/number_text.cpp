/*
 * Turns doubles into text the way JavaScript prints them; the two one-decimal helpers first round
 * to tenths with halves up, then print.
 */
#include "core/common/number_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/common/rounding.hpp"

namespace orvex::core {

std::string numberText(double x) {
    // Also catches negative zero, which prints as "0" as in JavaScript.
    if (x == 0) return "0";
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    // Whole values below 1e15 print as plain integers, since to_chars' shortest form could write
    // 1000000 as "1e+06".
    if (std::trunc(x) == x && std::fabs(x) < 1e15) return std::to_string(static_cast<long long>(x));
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x);
    return std::string(buf.data(), res.ptr);
}

std::string oneDecimalText(double x) {
    return numberText(roundHalfUp(x * 10) / 10);
}

std::string fixedOneDecimal(double x) {
    if (!std::isfinite(x)) return numberText(x);
    std::array<char, 64> buf{};
    std::snprintf(buf.data(), buf.size(), "%.1f", roundHalfUp(x * 10) / 10);
    std::string out(buf.data());
    // A negative zero prints as "-0.0" under %.1f and is written "0.0" instead.
    return out == "-0.0" ? "0.0" : out;
}

}  // namespace orvex::core
