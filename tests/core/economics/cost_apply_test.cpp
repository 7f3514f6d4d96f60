/*
 * Tests that applying chosen cost alternatives lowers only the hybrid side of a budget. Each
 * selected lever's impacts are pooled per department and taken off hybrid department figures,
 * which stop at zero. The result then shows up in the hybrid total, savings and savings
 * percentage, delta drivers, notes on hybrid or shared line items, and an added assumption line.
 * Duplicate ids, unknown ids, empty selections and levers on departments the budget lacks are each
 * checked against the unchanged base budget.
 */
#include "core/economics/cost_apply.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economics_fixtures.hpp"

namespace orvex::core {
namespace {

using D = Department;
using testing::findDepartment;

// Sets only id, department, scenario, total and notes, so comparisons between budgets in these
// tests depend on these fields alone.
BudgetLineItem line(std::string id, D d, BudgetScenario scenario, std::int64_t total,
                    std::optional<std::string> notes = std::nullopt) {
    BudgetLineItem l;
    l.id = std::move(id);
    l.department = d;
    l.scenario = scenario;
    l.total = total;
    l.notes = std::move(notes);
    return l;
}

// Locations 8,000 / 5,000, transport 3,000 / 3,000, camera 10,000 / 10,000 (traditional /
// hybrid): totals 21,000 / 18,000.
Budget base() {
    // budgetOf takes department, traditional and hybrid figures in that order.
    Budget b = testing::budgetOf(
        {{D::Locations, 8000, 5000}, {D::Transport, 3000, 3000}, {D::Camera, 10000, 10000}});
    // Locations has one line per scenario and the others one Both line each, so the notes checks
    // can tell which scenarios receive a cost-opt note.
    b.lineItems = {line("bli_1", D::Locations, BudgetScenario::Hybrid, 5000, "Permit"),
                   line("bli_2", D::Locations, BudgetScenario::Traditional, 8000),
                   line("bli_3", D::Transport, BudgetScenario::Both, 3000),
                   line("bli_4", D::Camera, BudgetScenario::Both, 10000)};
    return b;
}

// Savings are summed from the impacts before they are moved into the lever; swapping the two steps
// would read the list after it has been moved out.
CostAlternative lever(std::string id, DepartmentImpacts impacts) {
    CostAlternative a;
    a.id = std::move(id);
    for (const DepartmentImpact& i : impacts) a.estimatedSavings += i.amount;
    a.departmentImpacts = std::move(impacts);
    return a;
}

// A: locations 2,000 + transport 500; B: locations 4,000; C: contingency, not in the budget.
const std::vector<CostAlternative> kLevers = {
    lever("A", {{D::Locations, 2000}, {D::Transport, 500}}),
    lever("B", {{D::Locations, 4000}}),
    lever("C", {{D::Contingency, 1000}}),
};

// Compares the traditional total, each department's traditional figure by position, and every
// line-item total, hybrid lines included: applying levers may change line notes but never line
// totals.
void expectTraditionalUntouched(const Budget& shown, const Budget& b) {
    EXPECT_EQ(shown.totals.traditional, b.totals.traditional);
    ASSERT_EQ(shown.departments.size(), b.departments.size());
    for (std::size_t i = 0; i < b.departments.size(); ++i) {
        EXPECT_EQ(shown.departments[i].traditional, b.departments[i].traditional);
    }
    ASSERT_EQ(shown.lineItems.size(), b.lineItems.size());
    for (std::size_t i = 0; i < b.lineItems.size(); ++i) {
        EXPECT_EQ(shown.lineItems[i].total, b.lineItems[i].total);
    }
}

// Lever A takes 2,000 from Locations hybrid (5,000 → 3,000) and 500 from Transport (3,000 →
// 2,500); delta is hybrid minus traditional.
TEST(ApplyCostAlternatives, LowersHybridFiguresAndSaysSo) {
    const Budget b = base();
    const Budget shown = applyCostAlternatives(b, kLevers, {"A"});
    const DepartmentSummary* loc = findDepartment(shown, D::Locations);
    ASSERT_NE(loc, nullptr);
    EXPECT_EQ(loc->hybrid, 3000);
    EXPECT_EQ(loc->delta, 3000 - 8000);
    // The driver text uses a true minus sign and thousands grouping; Camera, untouched by A, gets
    // no driver.
    EXPECT_EQ(loc->deltaDrivers, (std::vector<std::string>{"Cost optimization \u2212$2,000"}));
    EXPECT_EQ(findDepartment(shown, D::Transport)->hybrid, 2500);
    EXPECT_EQ(findDepartment(shown, D::Camera)->deltaDrivers.size(), 0u);
    // 15,500 hybrid; 5,500 / 21,000 = 26.19% -> 26.2.
    EXPECT_EQ(shown.totals.hybrid, 15500);
    EXPECT_EQ(shown.totals.savings, 5500);
    EXPECT_DOUBLE_EQ(shown.totals.savingsPct, 26.2);
    // A note is appended after any existing note with a middle-dot separator, or set alone when
    // empty; it quotes the department's pooled amount, not the line's share.
    EXPECT_EQ(shown.lineItems[0].notes, "Permit \u00b7 Subject to cost-opt \u2212$2,000 dept pool");
    EXPECT_EQ(shown.lineItems[1].notes, std::nullopt);  // traditional line
    EXPECT_EQ(shown.lineItems[2].notes, "Subject to cost-opt \u2212$500 dept pool");
    EXPECT_EQ(shown.lineItems[3].notes, std::nullopt);
    // The fixture budget carries six assumptions; applying levers adds a seventh naming the engine
    // version, the number of levers and their combined savings.
    ASSERT_EQ(shown.assumptions.size(), 7u);
    EXPECT_EQ(shown.assumptions[6],
              "Cost optimization co-1.0.0: 1 alternative(s) applied (\u2212$2,500 hybrid).");
    expectTraditionalUntouched(shown, b);
}

TEST(ApplyCostAlternatives, PoolsBeyondTheHybridFigureStopAtZero) {
    const Budget b = base();
    // Locations pool 6,000 against 5,000: 0, not -1,000; the total falls by less than the
    // levers' 6,500 of savings.
    const Budget shown = applyCostAlternatives(b, kLevers, {"B", "A"});
    EXPECT_EQ(findDepartment(shown, D::Locations)->hybrid, 0);
    EXPECT_EQ(findDepartment(shown, D::Locations)->delta, -8000);
    EXPECT_EQ(shown.totals.hybrid, 0 + 2500 + 10000);
    // The assumption reports the levers' nominal 6,500, not the 5,500 actually removed (5,000 from
    // Locations, 500 from Transport).
    EXPECT_EQ(shown.assumptions[6],
              "Cost optimization co-1.0.0: 2 alternative(s) applied (\u2212$6,500 hybrid).");
    // Pools sum selected levers' impacts per department: 4,000 + 2,000 on Locations and 500 on
    // Transport, with C left out because it was not selected.
    EXPECT_EQ(departmentPools(kLevers, {"B", "A"}),
              (std::map<Department, std::int64_t>{{D::Locations, 6000}, {D::Transport, 500}}));
    expectTraditionalUntouched(shown, b);
}

TEST(ApplyCostAlternatives, SameLeverTwiceAndUnknownDepartmentsChangeNothingMore) {
    const Budget b = base();
    // Selected ids are deduplicated, so A twice gives the same budget as A once and its 2,500 is
    // counted once.
    EXPECT_EQ(applyCostAlternatives(b, kLevers, {"A", "A"}),
              applyCostAlternatives(b, kLevers, {"A"}));
    EXPECT_EQ(appliedSavings(kLevers, {"A", "A"}), 2500);
    // A lever whose only department the budget lacks still counts as applied.
    const Budget onlyC = applyCostAlternatives(b, kLevers, {"C"});
    // C's only impact is on Contingency, absent from this budget, so figures and line items match
    // the input and only the assumption changes.
    EXPECT_EQ(onlyC.departments, b.departments);
    EXPECT_EQ(onlyC.totals, b.totals);
    EXPECT_EQ(onlyC.lineItems, b.lineItems);
    EXPECT_EQ(onlyC.assumptions.back(),
              "Cost optimization co-1.0.0: 1 alternative(s) applied (\u2212$1,000 hybrid).");
}

TEST(ApplyCostAlternatives, NothingAppliedIsTheBaseBudget) {
    const Budget b = base();
    // An empty selection, an id with no matching lever, or an empty lever list each return the
    // input exactly, with no assumption added.
    EXPECT_EQ(applyCostAlternatives(b, kLevers, {}), b);
    EXPECT_EQ(applyCostAlternatives(b, kLevers, {"unknown"}), b);
    EXPECT_EQ(applyCostAlternatives(b, {}, {"A"}), b);
    EXPECT_EQ(appliedSavings(kLevers, {}), 0);
}

}  // namespace
}  // namespace orvex::core
