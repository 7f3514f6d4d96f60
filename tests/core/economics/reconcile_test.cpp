// Reconcile over the demo screenplay stretched to feature length. The scaled demo's base budget
// (hybrid figures): LOCATIONS 35,220; TRANSPORT 39,866; VIRTUAL_PRODUCTION 169,849; POST_VFX
// 900 (traditional 16,800); totals 1,167,059 traditional / 1,153,668 hybrid.
#include "core/economics/reconcile.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/analysis/demo_rescale.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"
#include "core/economics/strategy.hpp"
#include "economics_fixtures.hpp"

namespace orvex::core {
namespace {

using D = Department;
using testing::findDepartment;
const FixedClock kClock(1782907200000);

struct ScaledDemo {
    Project project;
    Breakdown breakdown;
    MethodologyPlan plan;
    Budget base;
};

const ScaledDemo& scaledDemo() {
    static const ScaledDemo demo = [] {
        std::ifstream in(std::string(ORVEX_TEST_DATA_DIR) + "/ledger-of-the-sea.fountain");
        std::stringstream text;
        text << in.rdbuf();
        ScaledDemo d;
        d.project.id = "prj_demo";
        d.breakdown =
            rescaleDemo(analyse(text.str(), ScriptFormat::Fountain, d.project.id, kClock));
        d.plan = planMethodology(d.breakdown, d.project.preferences, planningContextFor(d.project),
                                 kClock);
        d.base = buildBudget(d.breakdown, d.plan, kRateCard, d.project, kClock);
        return d;
    }();
    return demo;
}

ReconciledBudget reconcile(const Budget& current, const ProducerLedger& ledger,
                           const CostOptimizationState& state) {
    const ScaledDemo& d = scaledDemo();
    return reconcileBudget(d.base, d.breakdown, d.plan, current, d.project, ledger, state, kClock);
}

TEST(ReconcileScaledDemo, CatalogOfTheStretchedFilm) {
    // Inputs: 7 volume days, 1 company move, 17 hybrid days, 2 night exteriors, 2 exotic scenes,
    // no vehicle, 6 clusters, 4 scenes on the wall and 5 practical.
    const ReconciledBudget r = reconcile(scaledDemo().base, {}, defaultCostState());
    ASSERT_TRUE(r.costState.catalog.has_value());
    const CostApproaches& a = r.costState.catalog->approaches;
    // Balanced, each lever on what the earlier ones left: VP 33,970 (0.2 of 169,849); locations
    // 7,748 + transport 3,189; night move 2,747 (0.1 of 27,472) + 2,201 (0.06 of 36,677) + 135
    // (900 × 0.15); batch 3,448 + 1,978 + 5,435 (0.04 of 135,879); marketplace envs 18,262 (0.14
    // of 130,444).
    EXPECT_EQ(a.balanced.suggestedIds,
              (std::vector<std::string>{"stage_secondary_market", "loc_incentive_region",
                                        "vfx_night_to_volume", "shoot_vp_batch",
                                        "vfx_marketplace_envs"}));
    EXPECT_EQ(a.balanced.estimatedCombinedSavings, 33970 + 10937 + 5083 + 10861 + 18262);
    // Premium: the low-impact levers that suit it: batch 13,599 on the base, marketplace envs
    // 0.14 of the 163,055 of VP it left (22,828); G&E on volume days 88,441 × 0.12 = 10,613.
    EXPECT_EQ(a.premium.suggestedIds,
              (std::vector<std::string>{"shoot_vp_batch", "vfx_marketplace_envs",
                                        "eq_volume_gaffe_reduce"}));
    EXPECT_EQ(a.premium.estimatedCombinedSavings, 13599 + 22828 + 10613);
    // AI-assist plates needs hybrid post VFX over 4,000: at 900 it is not offered.
    EXPECT_EQ(r.costState.catalog->alternatives.size(), 12u);
    // Nothing applied: the displayed budget is the base, and every estimate its hybrid figure.
    EXPECT_EQ(r.displayed, scaledDemo().base);
    EXPECT_EQ(producerTotals(&r.displayed, r.ledger).estimateVsHybrid, 0);
}

TEST(ReconcileScaledDemo, BalancedApproachThenALeverRemovedWithATypedEstimate) {
    const ScaledDemo& d = scaledDemo();
    CostOptimizationState state;
    state.appliedAlternativeIds = {"stage_secondary_market", "loc_incentive_region",
                                   "vfx_night_to_volume", "shoot_vp_batch", "vfx_marketplace_envs"};
    // After the run, the levers compounding in the order applied: pools VP 57,667 (33,970 +
    // 5,435 + 18,262), locations 12,473 (7,748 + 2,747 + 1,978), transport 8,838 (3,189 + 2,201 +
    // 3,448), post VFX 135.
    const ReconciledBudget run = reconcile(d.base, {}, state);
    EXPECT_EQ(findDepartment(run.displayed, D::VirtualProduction)->hybrid, 169849 - 57667);
    EXPECT_EQ(findDepartment(run.displayed, D::Locations)->hybrid, 35220 - 12473);
    EXPECT_EQ(findDepartment(run.displayed, D::Transport)->hybrid, 39866 - 8838);
    EXPECT_EQ(findDepartment(run.displayed, D::PostVfx)->hybrid, 900 - 135);
    EXPECT_EQ(run.displayed.totals.traditional, 1167059);
    EXPECT_EQ(run.displayed.totals.hybrid, 1153668 - 79113);
    EXPECT_EQ(run.displayed.totals.savings, 92504);          // 1,167,059 − 1,074,555
    EXPECT_DOUBLE_EQ(run.displayed.totals.savingsPct, 7.9);  // 92,504 / 1,167,059 = 7.93%
    EXPECT_EQ(run.displayed.assumptions.back(),
              "Cost optimization co-1.0.0: 5 alternative(s) applied (\u2212$79,113 hybrid).");
    ProducerTotals totals = producerTotals(&run.displayed, run.ledger);
    EXPECT_EQ(totals.estimateTotal, 1074555);
    EXPECT_EQ(totals.estimateVsHybrid, 0);

    // The producer types a locations estimate and an actual, then removes the marketplace lever:
    // the untouched VP estimate follows the displayed figure back up by 18,262, the typed one
    // stays.
    ProducerLedger ledger = withLedgerValue(run.ledger, LedgerKind::Estimate, D::Locations, 25000);
    ledger = withLedgerValue(ledger, LedgerKind::Actual, D::Camera, 90000);
    CostOptimizationState change = run.costState;
    change.appliedAlternativeIds.pop_back();
    const ReconciledEconomics lever = reconcileEconomics(d.base, d.breakdown, d.plan, run.displayed,
                                                         d.project, ledger, change, kClock);
    EXPECT_EQ(lever.baseBudget, d.base);
    // The catalog is built again for the new applied set: the same levers in the same order.
    ASSERT_TRUE(lever.costState.catalog.has_value());
    ASSERT_EQ(lever.costState.catalog->alternatives.size(),
              run.costState.catalog->alternatives.size());
    for (std::size_t i = 0; i < lever.costState.catalog->alternatives.size(); ++i) {
        EXPECT_EQ(lever.costState.catalog->alternatives[i].id,
                  run.costState.catalog->alternatives[i].id);
    }
    EXPECT_EQ(lever.ledger.estimates.at(D::VirtualProduction), 112182 + 18262);
    EXPECT_EQ(lever.ledger.estimates.at(D::Locations), 25000);
    EXPECT_EQ(lever.budget.totals.hybrid, 1074555 + 18262);
    totals = producerTotals(&lever.budget, lever.ledger);
    EXPECT_EQ(totals.estimateTotal, 1092817 - 22747 + 25000);
    EXPECT_EQ(totals.estimateVsHybrid, 25000 - 22747);
    EXPECT_EQ(totals.actualTotal, 90000);
    EXPECT_EQ(totals.actualVsEstimate,
              std::optional<std::int64_t>(90000 - lever.ledger.estimates.at(D::Camera)));

    // The strategy plans from the ledger-adjusted total: 1,167,059 − 1,095,070 = 71,989
    // saved, 6.2%.
    const Budget forStrategy = strategyBudget(lever.budget, lever.ledger);
    EXPECT_EQ(forStrategy.totals.hybrid, 1095070);
    EXPECT_EQ(forStrategy.totals.savings, 71989);
    EXPECT_DOUBLE_EQ(forStrategy.totals.savingsPct, 6.2);
    EXPECT_EQ(lever.strategy, buildStrategy(d.project, forStrategy, kClock));
    EXPECT_EQ(lever.strategy.roi.budgetTotal, 1095070);
    EXPECT_EQ(lever.strategy.budgetBand, BudgetBand::Low);

    // Removing the last lever restores the base budget, without the seventh assumption.
    CostOptimizationState none = lever.costState;
    none.appliedAlternativeIds.clear();
    EXPECT_EQ(reconcile(lever.budget, lever.ledger, none).displayed, d.base);
}

TEST(ReconcileScaledDemo, AnActualNeverChangesTheStrategyAnEstimateDoes) {
    const ScaledDemo& d = scaledDemo();
    const ReconciledEconomics run =
        reconcileEconomics(d.base, d.breakdown, d.plan, d.base, d.project, {}, {}, kClock);
    EXPECT_EQ(run.strategy.roi.budgetTotal, 1153668);
    const auto strategyWith = [&](LedgerKind kind) {
        return strategyFromLedger(d.project, run.budget,
                                  withLedgerValue(run.ledger, kind, D::Camera, 500000), kClock);
    };
    EXPECT_EQ(strategyWith(LedgerKind::Actual), run.strategy);
    // Camera estimate 83,946 -> 500,000 lifts the total by 416,054 into the next band.
    const Strategy moved = strategyWith(LedgerKind::Estimate);
    EXPECT_EQ(moved.roi.budgetTotal, 1153668 + 416054);
    EXPECT_EQ(moved.budgetBand, BudgetBand::MidLow);
}

TEST(ReconcileScaledDemo, AppliedIdsTheCatalogDoesNotHaveAreDropped) {
    CostOptimizationState state;
    state.sliderPosition = SliderPosition::Premium;
    // Selective hybrid does not qualify with scenes on the wall; "gone" was never a lever.
    state.appliedAlternativeIds = {"vfx_selective_hybrid", "stage_secondary_market", "gone",
                                   "stage_secondary_market"};
    const ReconciledBudget r = reconcile(scaledDemo().base, {}, state);
    EXPECT_EQ(r.costState.appliedAlternativeIds,
              (std::vector<std::string>{"stage_secondary_market"}));
    EXPECT_EQ(r.costState.sliderPosition, SliderPosition::Premium);
    EXPECT_EQ(r.displayed.totals.hybrid, 1153668 - 33970);
}

// Lever figures compound, so the catalog is always built again from the base budget and the
// applied levers: a catalog the state brings, and ids it names that no lever has, are not used.
TEST(ReconcileScaledDemo, TheCatalogIsBuiltAgainForTheAppliedLevers) {
    CostAlternative own;
    own.id = "own";
    own.estimatedSavings = 1000;
    own.departmentImpacts = {{D::Music, 1000}};
    CostOptimizationState state;
    state.catalog = CostCatalog{};
    state.catalog->alternatives = {own};
    state.appliedAlternativeIds = {"own", "stage_secondary_market"};
    const ReconciledBudget r = reconcile(scaledDemo().base, {}, state);
    EXPECT_EQ(r.costState.appliedAlternativeIds,
              (std::vector<std::string>{"stage_secondary_market"}));
    EXPECT_EQ(findDepartment(r.displayed, D::Music)->hybrid, 52800);
    EXPECT_EQ(r.displayed.totals.hybrid, 1153668 - 33970);
}

}  // namespace
}  // namespace orvex::core
