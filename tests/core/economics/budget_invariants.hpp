/*
 * Checks rules that hold for any built budget. Each department is re-summed per scenario from the
 * line items, and the totals must match both the department sum and a direct sum over all
 * departments. Savings must be traditional minus hybrid, and line ids must run bli_1 upward.
 * Quantities must be positive, rates, totals and schedule counts non-negative, and there must be
 * exactly six assumptions.
 */
#pragma once
// Properties every budget must have, whatever the input.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/economics/budget.hpp"

namespace orvex::core::testing {

inline void expectBudgetInvariants(const Budget& budget) {
    std::int64_t traditional = 0;
    std::int64_t hybrid = 0;
    for (const DepartmentSummary& d : budget.departments) {
        // A one-element array narrows departmentSum to this department alone.
        const std::array<Department, 1> one{d.department};
        EXPECT_EQ(d.traditional, departmentSum(budget.lineItems, BudgetScenario::Traditional, one));
        EXPECT_EQ(d.hybrid, departmentSum(budget.lineItems, BudgetScenario::Hybrid, one));
        // Delta is hybrid minus traditional, the opposite sign of the savings checked below.
        EXPECT_EQ(d.delta, d.hybrid - d.traditional);
        EXPECT_LE(d.deltaDrivers.size(), 3u);
        traditional += d.traditional;
        hybrid += d.hybrid;
    }
    const std::span<const Department> all(kDepartments);
    EXPECT_EQ(budget.totals.traditional, traditional);
    EXPECT_EQ(budget.totals.hybrid, hybrid);
    EXPECT_EQ(budget.totals.traditional,
              departmentSum(budget.lineItems, BudgetScenario::Traditional, all));
    EXPECT_EQ(budget.totals.hybrid, departmentSum(budget.lineItems, BudgetScenario::Hybrid, all));
    EXPECT_EQ(budget.totals.savings, budget.totals.traditional - budget.totals.hybrid);
    EXPECT_FALSE(std::isnan(budget.totals.savingsPct));

    for (std::size_t i = 0; i < budget.lineItems.size(); ++i) {
        const BudgetLineItem& line = budget.lineItems[i];
        EXPECT_EQ(line.id, "bli_" + std::to_string(i + 1));
        EXPECT_FALSE(std::isnan(line.quantity)) << line.id;
        // Strictly positive, so a line with zero quantity must not be emitted at all.
        EXPECT_GT(line.quantity, 0) << line.id << " " << line.account;
        EXPECT_GE(line.rate, 0) << line.id;
        EXPECT_GE(line.total, 0) << line.id;
    }
    const BudgetSchedule& s = budget.schedule;
    for (int v : {s.traditionalShootDays, s.hybridPracticalDays, s.hybridVolumeDays,
                  s.volumePrepDays, s.companyMovesTraditional, s.companyMovesHybrid}) {
        EXPECT_GE(v, 0);
    }
    EXPECT_EQ(budget.assumptions.size(), 6u);
}

}  // namespace orvex::core::testing
