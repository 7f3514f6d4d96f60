/*
 * Builds DepartmentSummary and Budget values from plain per-department figures so tests can state
 * small budgets inline. summary fills the label from departmentLabel and sets delta to hybrid
 * minus traditional, departments maps a figure list in order, and budgetOf adds totals from
 * budgetTotals, a fixed project id and six placeholder assumptions. findDepartment looks a row up
 * by department.
 */
#pragma once
// Small hand-made budgets for the ledger and cost-optimization tests.

#include <cstdint>
#include <string>
#include <vector>

#include "core/economics/budget.hpp"

namespace orvex::core::testing {

struct DepartmentFigures {
    Department department;
    std::int64_t traditional;
    std::int64_t hybrid;
};

inline DepartmentSummary summary(Department d, std::int64_t traditional, std::int64_t hybrid) {
    DepartmentSummary s;
    s.department = d;
    s.label = std::string(departmentLabel(d));
    s.traditional = traditional;
    s.hybrid = hybrid;
    // Savings come out negative: 300,000 traditional and 250,000 hybrid give a delta of −50,000.
    s.delta = hybrid - traditional;
    return s;
}

inline std::vector<DepartmentSummary> departments(const std::vector<DepartmentFigures>& figures) {
    std::vector<DepartmentSummary> out;
    for (const DepartmentFigures& f : figures) {
        out.push_back(summary(f.department, f.traditional, f.hybrid));
    }
    return out;
}

// A budget of the given departments with consistent totals and six assumptions.
inline Budget budgetOf(const std::vector<DepartmentFigures>& figures) {
    Budget b;
    b.projectId = "prj_test";
    b.departments = departments(figures);
    // Totals are derived from the rows, so this must follow the departments assignment.
    b.totals = budgetTotals(b.departments);
    b.assumptions = {"a1", "a2", "a3", "a4", "a5", "a6"};
    return b;
}

// The pointer aims into b.departments and is nullptr when the department is absent.
inline const DepartmentSummary* findDepartment(const Budget& b, Department d) {
    for (const DepartmentSummary& s : b.departments) {
        if (s.department == d) return &s;
    }
    return nullptr;
}

}  // namespace orvex::core::testing
