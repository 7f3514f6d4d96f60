#include "core/common/money_entry.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/common/ascii.hpp"
#include "core/common/rounding.hpp"
#include "core/common/utf8.hpp"

namespace orvex::core {

namespace {

// Whole-dollar amounts stay well inside the range a double counts exactly.
constexpr double kMaxAmount = 9.0e15;
constexpr std::string_view kMinusSign = "\u2212";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trim(std::string_view text) {
    return trimJs(text);
}

bool consume(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Takes a trailing multiplier word or letter: k, m, million (any case, a space allowed before).
double takeMultiplier(std::string_view& text) {
    std::string lower;
    for (char c : text) lower.push_back(asciiLower(c));
    const auto strip = [&text, &lower](std::size_t n) {
        text.remove_suffix(n);
        text = trim(text);
        lower.resize(text.size());
    };
    if (lower.ends_with("million")) {
        strip(7);
        return 1e6;
    }
    if (lower.ends_with("k")) {
        strip(1);
        return 1e3;
    }
    if (lower.ends_with("m")) {
        strip(1);
        return 1e6;
    }
    return 1;
}

// Digits with optional comma grouping by threes and an optional point with decimals. Returns
// false for anything else, and for an ungrouped figure with exactly three decimals and no
// multiplier ("12.500" is 12.5 in one locale and 12,500 in another).
bool readNumber(std::string_view text, bool hasMultiplier, double& value) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (point != std::string_view::npos && fraction.empty()) return false;
    for (char c : fraction)
        if (!isDigit(c)) return false;
    if (whole.empty() && fraction.empty()) return false;

    std::string digits;
    bool grouped = false;
    std::size_t run = 0;  // digits since the last comma
    for (std::size_t i = 0; i < whole.size(); ++i) {
        const char c = whole[i];
        if (isDigit(c)) {
            digits.push_back(c);
            ++run;
        } else if (c == ',') {
            // A first group of one to three digits, then groups of exactly three.
            if (run == 0 || run > 3 || (grouped && run != 3)) return false;
            grouped = true;
            run = 0;
        } else {
            return false;
        }
    }
    if (grouped && run != 3) return false;
    if (!grouped && !hasMultiplier && fraction.size() == 3) return false;
    // from_chars reads the point whatever the process locale says.
    const std::string number =
        (digits.empty() ? "0" : digits) + (fraction.empty() ? "" : "." + std::string(fraction));
    return std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc{};
}

MoneyEntry refused(std::string_view text) {
    return {false, std::nullopt,
            "\u201c" + std::string(text) +
                "\u201d is not an amount this field can read. Type dollars as 1200, $1,200, "
                "12.5k, 1.2M or (5,000); use a point only for cents."};
}

}  // namespace

MoneyEntry parseMoneyEntry(std::string_view text) {
    const std::string_view typed = trim(text);
    if (typed.empty()) return {true, std::nullopt, {}};
    std::string_view rest = typed;

    bool negative = false;
    if (rest.front() == '(' && rest.back() == ')') {
        negative = true;
        rest = trim(rest.substr(1, rest.size() - 2));
    }
    const auto takeSign = [&rest, &negative] {
        if (consume(rest, "-") || consume(rest, kMinusSign)) {
            if (negative) return false;  // "(-5)" or "--5"
            negative = true;
        }
        return true;
    };
    if (!takeSign()) return refused(typed);
    if (consume(rest, "$")) {
        rest = trim(rest);
        if (!takeSign()) return refused(typed);
    }

    const double multiplier = takeMultiplier(rest);
    double value = 0;
    if (!readNumber(rest, multiplier != 1, value)) return refused(typed);

    const double amount = roundHalfUp((negative ? -value : value) * multiplier);
    if (!std::isfinite(amount) || std::fabs(amount) > kMaxAmount) return refused(typed);
    return {true, amount == 0 ? 0 : static_cast<std::int64_t>(amount), {}};
}

}  // namespace orvex::core
