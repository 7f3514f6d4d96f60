/*
 * Checks the dollar formatting used for display: whole dollars grouped by commas, a compact k or M
 * form, and signed deltas. It also checks that grouping stays en-US whatever the process's global
 * locale is. Negative amounts put the typographic minus, U+2212, before the dollar sign.
 */
#include "core/common/money.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <locale>
#include <string>

namespace orvex::core {
namespace {

TEST(Money, FormatsWholeDollarsWithEnUsGrouping) {
    struct Case {
        double amount;
        const char* text;
    };
    // Fractions round half away from zero before formatting. So 2.5 shows $3 and -2.5 shows −$3,
    // while -0.4 rounds to zero and shows no sign.
    const Case cases[] = {
        {0, "$0"},
        {7, "$7"},
        {999, "$999"},
        {1000, "$1,000"},
        {1234567, "$1,234,567"},
        {-2500, "\u2212$2,500"},
        {2.5, "$3"},
        {-2.5, "\u2212$3"},  // half away from zero
        {-0.4, "$0"},
        {12345678901.0, "$12,345,678,901"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatMoney(c.amount), c.text) << c.amount;
}

TEST(Money, CompactForm) {
    // Millions keep two decimals and thousands none, so 1499 is $1k and 1500 is $2k. Amounts under
    // 1000 print in full.
    EXPECT_EQ(formatMoney(1234567, true), "$1.23M");
    EXPECT_EQ(formatMoney(2500000, true), "$2.50M");
    EXPECT_EQ(formatMoney(1499, true), "$1k");
    EXPECT_EQ(formatMoney(1500, true), "$2k");
    EXPECT_EQ(formatMoney(999, true), "$999");
    EXPECT_EQ(formatMoney(-1234567, true), "\u2212$1.23M");
    EXPECT_EQ(formatMoney(-1500, true), "\u2212$2k");
}

TEST(Money, DeltaUsesTheTypographicMinusAndADashForZero) {
    EXPECT_EQ(formatMoneyDelta(0), "—");
    EXPECT_EQ(formatMoneyDelta(61200), "+$61,200");
    EXPECT_EQ(formatMoneyDelta(-1098), "\u2212$1,098");
}

// A global locale that groups by threes with dots, as many European locales do.
struct DotGrouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    char do_decimal_point() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

// Installs a global locale that groups with dots, checks the output is still comma-grouped, then
// restores the previous locale so later tests see the original. The smallest long long must also
// come out fully grouped.
TEST(Money, GroupingIgnoresTheProcessLocale) {
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new DotGrouping));
    EXPECT_EQ(formatMoney(1234567), "$1,234,567");
    EXPECT_EQ(formatMoney(2500000, true), "$2.50M");
    EXPECT_EQ(groupThousands(-9876543), "-9,876,543");
    EXPECT_EQ(groupThousands(std::numeric_limits<long long>::min()), "-9,223,372,036,854,775,808");
    std::locale::global(previous);
}

}  // namespace
}  // namespace orvex::core
