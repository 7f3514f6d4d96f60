/*
 * Tests the money texts behind the Budget page. moneyTicks picks evenly spaced axis ticks for a
 * largest amount. moneyTexts gathers every amount the page shows, each formatted once, into plain,
 * delta and compact lists, along with the budget and ROI tick sets.
 */
#include "core/economics/money_texts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/common/money.hpp"
#include "economics_fixtures.hpp"

namespace orvex::core {
namespace {

TEST(MoneyTexts, TicksInStepsOfOneTwoTwoAndAHalfOrFive) {
    const struct {
        std::int64_t largest;
        std::vector<std::int64_t> ticks;
    } cases[] = {
        {0, {0}},
        {-5, {0}},
        {7, {0, 2, 4, 6, 8}},
        {90'000, {0, 25'000, 50'000, 75'000, 100'000}},
        {1'000'000, {0, 250'000, 500'000, 750'000, 1'000'000}},
        {1'167'059, {0, 500'000, 1'000'000, 1'500'000}},
        {5'475'511, {0, 2'000'000, 4'000'000, 6'000'000}},
    };
    // For 1,167,059 a step of 500,000 needs three steps to pass the largest value, ending at
    // 1,500,000. Zero or a negative largest gives only {0}.
    for (const auto& c : cases) EXPECT_EQ(moneyTicks(c.largest), c.ticks) << c.largest;
}

// Every figure the Budget page shows has its text, in the host's one format.
TEST(MoneyTexts, BudgetLedgerAndTicks) {
    using D = Department;
    // Hybrid total 255,000; department deltas −50,000 and +5,000.
    const Budget budget =
        testing::budgetOf({{D::Camera, 300'000, 250'000}, {D::Locations, 0, 5'000}});
    ProducerTotals totals;
    totals.estimateTotal = -5'000;
    totals.estimateVsHybrid = 0;
    const MoneyTexts t = moneyTexts(&budget, totals, nullptr, nullptr);
    const auto text = [](const std::vector<MoneyText>& list, std::int64_t amount) {
        for (const MoneyText& m : list)
            if (m.amount == amount) return m.text;
        // A readable sentinel makes a missing amount fail visibly.
        return std::string("(none)");
    };
    EXPECT_EQ(text(t.plain, 300'000), "$300,000");
    EXPECT_EQ(text(t.plain, 255'000), "$255,000");
    // Negatives carry U+2212 before the dollar sign, not a hyphen.
    EXPECT_EQ(text(t.plain, -5'000), "\u2212$5,000");
    EXPECT_EQ(text(t.delta, -50'000), "\u2212$50,000");
    EXPECT_EQ(text(t.delta, 5'000), "+$5,000");
    // A zero delta is shown as an em dash, not "$0".
    EXPECT_EQ(text(t.delta, 0), "—");
    // Each amount once, in order.
    EXPECT_TRUE(std::is_sorted(t.plain.begin(), t.plain.end(),
                               [](const auto& a, const auto& b) { return a.amount <= b.amount; }));
    // The ticks scale to the largest figure, the 300,000 traditional camera amount.
    EXPECT_EQ(t.budgetTicks, moneyTicks(300'000));
    for (const std::int64_t tick : t.budgetTicks)
        EXPECT_EQ(text(t.compact, tick), formatMoney(static_cast<double>(tick), true));
    // With both trailing arguments null, the ROI ticks fall back to {0}.
    EXPECT_EQ(t.roiTicks, std::vector<std::int64_t>{0});
}

}  // namespace
}  // namespace orvex::core
