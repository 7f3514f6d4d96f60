/*
 * Checks the rounding helpers: half-up rounding toward positive infinity, its int form clamped at
 * INT_MAX, one-decimal percentages from fractions, and whole percentages that give 0 when the
 * whole is 0.
 */
#include "core/common/rounding.hpp"

#include <gtest/gtest.h>

namespace orvex::core {
namespace {

TEST(Rounding, HalvesGoTowardPositiveInfinity) {
    const struct {
        double in;
        double out;
    } cases[] = {{2.5, 3}, {-2.5, -2}, {0.5, 1}, {-0.5, 0}, {1.49, 1}, {-1.51, -2}, {7, 7}};
    // -2.5 becomes -2 and -0.5 becomes 0 because halves go up rather than away from zero.
    for (const auto& c : cases) EXPECT_EQ(roundHalfUp(c.in), c.out) << c.in;
    EXPECT_EQ(roundHalfUpInt(2.5), 3);
    EXPECT_EQ(roundHalfUpInt(1e300), INT_MAX);
}

TEST(Rounding, OneDecimalPercentage) {
    const struct {
        double fraction;
        double pct;
    } cases[] = {{0.12345, 12.3}, {0.12355, 12.4}, {1, 100}, {0, 0}, {-0.0125, -1.2}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(pct1(c.fraction), c.pct) << c.fraction;
}

TEST(Rounding, WholePercentageIsZeroForEmptyWhole) {
    EXPECT_EQ(wholePct(1, 3), 33);
    EXPECT_EQ(wholePct(2, 3), 67);
    EXPECT_EQ(wholePct(1, 8), 13);  // 12.5 rounds up
    EXPECT_EQ(wholePct(5, 0), 0);
}

}  // namespace
}  // namespace orvex::core
