/*
 * Tests how the economics view turns budget totals and cost-optimization state into display data.
 * It covers the savings card's wording by sign, the ordering and flags of lever rows for the
 * chosen posture, the applied list and its totals, and a view with no budget.
 */
#include "core/economics/economics_view.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex::core {
namespace {

// A negative saving switches the title to "Hybrid costs more" and shows the magnitude without a
// sign, with the flag set. Zero keeps the savings title but reads "Hybrid equals traditional".
TEST(EconomicsView, SavingsCardFollowsTheSignOfSavings) {
    const struct {
        BudgetTotals totals;
        SavingsCard card;
    } cases[] = {
        {{1'167'059, 1'065'334, 101'725, 8.7},
         {"Engine + opt savings", "$101,725", "8.7% of traditional", "8.7%", false}},
        {{2'037'171, 2'172'822, -135'651, -6.7},
         {"Hybrid costs more", "$135,651", "6.7% above traditional", "6.7%", true}},
        {{900'000, 900'000, 0, 0},
         {"Engine + opt savings", "$0", "Hybrid equals traditional", "0.0%", false}},
    };
    // Streaming the savings figure names the failing case.
    for (const auto& c : cases) EXPECT_EQ(savingsCard(c.totals), c.card) << c.totals.savings;
}

CostAlternative lever(std::string id, int priority, std::vector<SliderPosition> fit,
                      std::int64_t savings) {
    CostAlternative a;
    a.id = std::move(id);
    a.priority = priority;
    a.toneFit = std::move(fit);
    a.estimatedSavings = savings;
    a.category = CostCategory::Stage;
    a.qualityImpact = QualityImpact::Medium;
    return a;
}

// The posture's levers: its suggestions first, then by priority; ties keep catalog order. The
// applied ones in catalog order, whatever the order applied, with their total.
TEST(EconomicsView, LeverListsForThePosture) {
    using P = SliderPosition;
    CostOptimizationState cost;
    cost.sliderPosition = P::Balanced;
    CostCatalog catalog;
    // Only a, c, d and e fit Balanced; b fits Premium alone and never appears in the smart list.
    catalog.alternatives = {lever("a", 50, {P::Balanced}, 1000), lever("b", 80, {P::Premium}, 2000),
                            lever("c", 60, {P::Balanced}, 3000),
                            lever("d", 60, {P::Balanced}, 4000),
                            lever("e", 40, {P::Balanced, P::Premium}, 5000)};
    catalog.approaches.balanced.suggestedIds = {"e"};
    catalog.approaches.balanced.estimatedCombinedSavings = 5000;
    cost.catalog = catalog;
    // Listed out of catalog order to show that the applied list is reordered.
    cost.appliedAlternativeIds = {"d", "a"};
    const OptimizeView view = optimizeView(cost);

    std::vector<std::string> smart;
    for (const LeverView& l : view.smart) smart.push_back(l.lever.id);
    // e comes first as the approach's suggestion. Then c and d follow at priority 60, with c ahead
    // because it is earlier in the catalog. a comes last at priority 50.
    EXPECT_EQ(smart, (std::vector<std::string>{"e", "c", "d", "a"}));
    EXPECT_TRUE(view.smart[0].recommended);
    EXPECT_FALSE(view.smart[1].recommended);
    EXPECT_TRUE(view.smart[2].applied);
    EXPECT_EQ(view.smart[1].savingsText, "$3,000");
    EXPECT_EQ(view.smart[1].categoryLabel, "Studio / Stage");
    EXPECT_EQ(view.smart[1].impactLabel, "Medium");

    std::vector<std::string> applied;
    for (const LeverView& l : view.applied) applied.push_back(l.lever.id);
    EXPECT_EQ(applied, (std::vector<std::string>{"a", "d"}));
    // a's 1,000 plus d's 4,000.
    EXPECT_EQ(view.appliedSavings, 5000);
    EXPECT_EQ(view.appliedSavingsText, "$5,000");
    // Taken from the approach's estimatedCombinedSavings of 5,000, not from the applied sum.
    EXPECT_EQ(view.combinedSavingsText, "$5,000");
    EXPECT_EQ(view.postureLabel, "Balanced");
    ASSERT_EQ(view.postures.size(), 3u);
    EXPECT_EQ(view.postures[2].label, "Cost-Conscious");
}

TEST(EconomicsView, PartsFollowWhatTheStoreHolds) {
    // With a null budget both parts are left empty, and serialization omits them rather than
    // writing nulls.
    const EconomicsView none = economicsView(nullptr, defaultCostState());
    EXPECT_FALSE(none.savings.has_value());
    EXPECT_FALSE(none.optimize.has_value());
    EXPECT_EQ(Json(none), Json::object());
}

}  // namespace
}  // namespace orvex::core
