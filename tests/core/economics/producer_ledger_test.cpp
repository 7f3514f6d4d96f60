#include "core/economics/producer_ledger.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "economics_fixtures.hpp"

namespace orvex::core {
namespace {

using testing::budgetOf;
using testing::departments;
using D = Department;

// ---------------------------------------------------------------------------------------------
// Totals

TEST(LedgerTotals, EstimatesFallBackToHybridAndOnlyBudgetDepartmentsCount) {
    const auto depts = departments({{D::Locations, 8000, 5000}, {D::Camera, 10000, 9000}});
    // The camera estimate is typed; locations has none; art is no longer in the budget.
    const DepartmentAmounts estimates = {{D::Camera, 7000}, {D::ArtSet, 40000}};
    EXPECT_EQ(sumEstimates(depts, estimates), 5000 + 7000);
    EXPECT_EQ(sumEntered(depts, {{D::Locations, 100}, {D::ArtSet, 999}}), (EnteredSum{100, 1}));
    EXPECT_EQ(sumEntered(depts, {}), (EnteredSum{0, 0}));
}

TEST(LedgerTotals, ProducerTotalsAgainstTheDisplayedBudget) {
    const Budget b = budgetOf({{D::Locations, 8000, 5000}, {D::Camera, 10000, 9000}});
    ProducerLedger ledger;
    ledger.estimates = {{D::Locations, 6000}, {D::Camera, 9000}};

    // No actuals: the difference to the estimate is no value, written as null.
    ProducerTotals t = producerTotals(&b, ledger);
    EXPECT_EQ(t.estimateTotal, 15000);
    EXPECT_EQ(t.hybridEngine, 14000);
    EXPECT_EQ(t.traditionalEngine, 18000);
    EXPECT_EQ(t.estimateVsHybrid, 1000);
    EXPECT_EQ(t.actualEntered, 0);
    EXPECT_FALSE(t.actualVsEstimate.has_value());
    EXPECT_TRUE(Json(t).at("actualVsEstimate").is_null());

    // An actual of a department the budget no longer has is not counted.
    ledger.actuals = {{D::Camera, 9500}, {D::Wardrobe, 3000}};
    t = producerTotals(&b, ledger);
    EXPECT_EQ(t.actualTotal, 9500);
    EXPECT_EQ(t.actualEntered, 1);
    // Compared with the estimate of the department that has an actual, not the whole film.
    EXPECT_EQ(t.actualVsEstimate, std::optional<std::int64_t>(9500 - 9000));
    EXPECT_EQ(Json(t).at("actualVsEstimate"), 500);
    // A department without an estimate compares with its hybrid figure.
    ledger.estimates.erase(D::Camera);
    EXPECT_EQ(producerTotals(&b, ledger).actualVsEstimate, std::optional<std::int64_t>(500));
    ledger.estimates[D::Camera] = 9000;

    // Without a result everything is zero.
    EXPECT_EQ(producerTotals(nullptr, ledger), ProducerTotals{});
}

TEST(LedgerTotals, StrategyBudgetCarriesTheEstimateTotal) {
    const Budget b = budgetOf({{D::Locations, 8000, 5000}, {D::Camera, 12000, 9000}});
    const ProducerLedger ledger = withLedgerValue({}, LedgerKind::Estimate, D::Camera, 7000.4);
    const Budget s = strategyBudget(b, ledger);
    EXPECT_EQ(s.totals.traditional, 20000);
    EXPECT_EQ(s.totals.hybrid, 12000);
    EXPECT_EQ(s.totals.savings, 8000);
    EXPECT_DOUBLE_EQ(s.totals.savingsPct, 40.0);
    EXPECT_EQ(s.departments, b.departments);
    // 1/3 saved: round(333.33) / 10.
    EXPECT_DOUBLE_EQ(withHybridTotal(b, 13333).totals.savingsPct, 33.3);
    EXPECT_DOUBLE_EQ(withHybridTotal(budgetOf({}), 500).totals.savingsPct, 0.0);
}

TEST(LedgerTotals, AnActualNeverMovesTheStrategyBudgetAnEstimateDoes) {
    const Budget b = budgetOf({{D::Locations, 8000, 5000}, {D::Camera, 12000, 9000}});
    const ProducerLedger base = fillMissingEstimates({}, b.departments);
    const Budget before = strategyBudget(b, base);
    const ProducerLedger withActual = withLedgerValue(base, LedgerKind::Actual, D::Camera, 25000);
    EXPECT_EQ(strategyBudget(b, withActual), before);
    const ProducerLedger withEstimate =
        withLedgerValue(base, LedgerKind::Estimate, D::Camera, 25000);
    EXPECT_EQ(strategyBudget(b, withEstimate).totals.hybrid, 5000 + 25000);
}

// ---------------------------------------------------------------------------------------------
// Editing

TEST(LedgerEdits, SetRoundsClearRemovesSeedReplacesEstimatesOnly) {
    ProducerLedger l = withLedgerValue({}, LedgerKind::Actual, D::Sound, 99.5);
    EXPECT_EQ(l.actuals, (DepartmentAmounts{{D::Sound, 100}}));
    l = withLedgerValue(l, LedgerKind::Estimate, D::Sound, 250);
    l = withLedgerValue(l, LedgerKind::Estimate, D::Music, 10);
    l = withLedgerValue(l, LedgerKind::Estimate, D::Music, std::nullopt);
    EXPECT_EQ(l.estimates, (DepartmentAmounts{{D::Sound, 250}}));
    l = withLedgerValue(l, LedgerKind::Estimate, D::Sound, std::nan(""));
    EXPECT_TRUE(l.estimates.empty());

    l.estimates = {{D::ArtSet, 1}, {D::Camera, 2}};
    const ProducerLedger seeded =
        seedEstimatesFromHybrid(l, budgetOf({{D::Camera, 100, 90}, {D::Sound, 50, 40}}));
    EXPECT_EQ(seeded.estimates, (DepartmentAmounts{{D::Camera, 90}, {D::Sound, 40}}));
    EXPECT_EQ(seeded.actuals, l.actuals);
}

// ---------------------------------------------------------------------------------------------
// Merge on re-price

struct MergeCase {
    const char* name;
    std::optional<std::int64_t> estimate;  // the ledger's estimate for LOCATIONS before
    std::int64_t before;                   // LOCATIONS in the reference budget
    std::int64_t after;                    // LOCATIONS in the newly displayed budget
    std::int64_t expected;
};

class MergeEstimates : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeEstimates, MovesUntouchedEstimatesAndKeepsTheProducersOwn) {
    const MergeCase& c = GetParam();
    DepartmentAmounts estimates;
    if (c.estimate) estimates[D::Locations] = *c.estimate;
    const auto reference = departments({{D::Locations, 9000, c.before}});
    const auto next = departments({{D::Locations, 9000, c.after}});
    EXPECT_EQ(mergeEstimates(estimates, reference, next),
              (DepartmentAmounts{{D::Locations, c.expected}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeEstimates,
    ::testing::Values(
        // A lever lowers the displayed figure from 5,000 to 3,000.
        // An estimate typed equal to the displayed figure is indistinguishable from an untouched
        // one and moves too.
        MergeCase{"UntouchedOrTypedEqualFollowsTheDisplayedFigure", 5000, 5000, 3000, 3000},
        MergeCase{"TypedStays", 4200, 5000, 3000, 4200},
        MergeCase{"MissingTakesTheNewFigure", std::nullopt, 5000, 3000, 3000},
        // A re-run whose fresh base figure is 6,000 (reference and new both the fresh figure):
        // an estimate seeded at the earlier 5,000 is no longer equal and keeps its value.
        MergeCase{"SeededByAnEarlierRunKeepsItsValue", 5000, 6000, 6000, 5000},
        MergeCase{"UnchangedFigureStaysEqual", 6000, 6000, 6000, 6000},
        MergeCase{"NegativeTypedStays", -10, 5000, 3000, -10}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

TEST(MergeEstimates, NewDepartmentsWaitForFillAndVanishedOnesStay) {
    const auto reference = departments({{D::Locations, 9000, 5000}});
    const auto next = departments({{D::Locations, 9000, 5000}, {D::Sound, 800, 700}});
    ProducerLedger ledger;
    ledger.estimates = {{D::ArtSet, 1234}};
    ledger.estimates = mergeEstimates(ledger.estimates, reference, next);
    EXPECT_EQ(ledger.estimates, (DepartmentAmounts{{D::ArtSet, 1234}, {D::Locations, 5000}}));
    const ProducerLedger filled = fillMissingEstimates(ledger, next);
    EXPECT_EQ(filled.estimates,
              (DepartmentAmounts{{D::ArtSet, 1234}, {D::Locations, 5000}, {D::Sound, 700}}));
    EXPECT_EQ(fillMissingEstimates(filled, next), filled);
}

// ---------------------------------------------------------------------------------------------
// JSON

TEST(LedgerJson, ObjectsKeyedByDepartmentAndLenientReading) {
    ProducerLedger l;
    l.estimates = {{D::Camera, 9000}, {D::Locations, 5000}};
    l.actuals = {{D::Sound, -20}};
    const Json j = l;
    EXPECT_EQ(j.dump(),
              R"({"estimates":{"CAMERA":9000,"LOCATIONS":5000},"actuals":{"SOUND":-20}})");
    EXPECT_EQ(j.get<ProducerLedger>(), l);

    const Json stored = Json::parse(
        R"({"estimates":{"CAMERA":12.5,"NOPE":3,"SOUND":"x","MUSIC":null},"actuals":[1]})");
    ProducerLedger read = stored.get<ProducerLedger>();
    EXPECT_EQ(read.estimates, (DepartmentAmounts{{D::Camera, 13}}));
    EXPECT_TRUE(read.actuals.empty());
    EXPECT_EQ(Json::parse("{}").get<ProducerLedger>(), emptyLedger());
}

}  // namespace
}  // namespace orvex::core
