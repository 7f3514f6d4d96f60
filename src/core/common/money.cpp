#include "core/common/money.hpp"

#include <cmath>
#include <cstdio>

#include "core/common/rounding.hpp"

namespace orvex::core {

namespace {

// Two decimals the way JavaScript's toFixed(2) writes them (an exact tie goes up).
std::string fixed2(double x) {
    const double n = roundHalfUp(x * 100);
    const bool negative = n < 0;
    const long long cents = static_cast<long long>(std::fabs(n));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", negative ? "-" : "", cents / 100, cents % 100);
    return buf;
}

}  // namespace

std::string groupThousands(long long value) {
    const bool negative = value < 0;
    // Work on the unsigned magnitude so the smallest long long is safe too.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string formatMoney(double amount, bool compact) {
    if (std::isnan(amount)) return "$NaN";
    const std::string minus = "\u2212";
    if (std::isinf(amount)) return amount > 0 ? "$∞" : minus + "$∞";
    const double magnitude = std::fabs(amount);
    std::string text;
    if (compact && magnitude >= 1000000) {
        text = "$" + fixed2(magnitude / 1000000) + "M";
    } else if (compact && magnitude >= 1000) {
        text = "$" + groupThousands(static_cast<long long>(roundHalfUp(magnitude / 1000))) + "k";
    } else {
        // Half away from zero on the magnitude, as the en-US currency format rounds.
        const double whole = roundHalfUp(magnitude);
        if (whole >= 9.2e18) return amount < 0 ? minus + "$∞" : "$∞";
        if (whole == 0) return "$0";
        text = "$" + groupThousands(static_cast<long long>(whole));
    }
    return amount < 0 ? minus + text : text;
}

std::string formatMoneyDelta(double amount) {
    if (amount == 0) return "—";
    if (std::isnan(amount)) return formatMoney(amount);
    return (amount > 0 ? "+" : "\u2212") + formatMoney(std::fabs(amount));
}

}  // namespace orvex::core
