#include "core/economics/cost_apply.hpp"

#include <algorithm>

#include "core/common/money.hpp"
#include "core/economics/producer_ledger.hpp"

namespace orvex::core {

namespace {

// Linear membership test. Ids that match no alternative are ignored. An alternative whose id
// appears twice in appliedIds still counts once, because each alternative is tested only once.
bool isApplied(const CostAlternative& alt, const std::vector<std::string>& appliedIds) {
    return std::find(appliedIds.begin(), appliedIds.end(), alt.id) != appliedIds.end();
}

// A reduction as "−$12,345" (the minus sign U+2212), an increase as "+$12,345".
std::string minusDollars(std::int64_t amount) {
    // Pools and savings are positive amounts, so negating them makes a positive pool read as a
    // reduction, while a negative pool (a net cost) reads as an increase.
    return formatMoneyDelta(static_cast<double>(-amount));
}

}  // namespace

std::map<Department, std::int64_t> departmentPools(const std::vector<CostAlternative>& alternatives,
                                                   const std::vector<std::string>& appliedIds) {
    std::map<Department, std::int64_t> pools;
    for (const CostAlternative& alt : alternatives) {
        if (!isApplied(alt, appliedIds)) continue;
        // A pool can be negative when a lever's impact on that department is a cost.
        for (const DepartmentImpact& i : alt.departmentImpacts) pools[i.department] += i.amount;
    }
    return pools;
}

std::int64_t appliedSavings(const std::vector<CostAlternative>& alternatives,
                            const std::vector<std::string>& appliedIds) {
    std::int64_t total = 0;
    for (const CostAlternative& alt : alternatives) {
        if (isApplied(alt, appliedIds)) total += alt.estimatedSavings;
    }
    return total;
}

Budget applyCostAlternatives(const Budget& base, const std::vector<CostAlternative>& alternatives,
                             const std::vector<std::string>& appliedIds) {
    const auto applied = std::count_if(
        alternatives.begin(), alternatives.end(),
        [&appliedIds](const CostAlternative& alt) { return isApplied(alt, appliedIds); });
    // Returning early leaves the base untouched: no delta driver, no notes and no extra
    // assumption.
    if (applied == 0) return base;
    const auto pools = departmentPools(alternatives, appliedIds);
    const auto poolOf = [&pools](Department d) {
        const auto it = pools.find(d);
        return it == pools.end() ? std::int64_t{0} : it->second;
    };

    Budget out = base;
    std::int64_t hybrid = 0;
    for (DepartmentSummary& d : out.departments) {
        const std::int64_t p = poolOf(d.department);
        if (p != 0) {
            // The hybrid figure is floored at zero, and the delta is then taken from the floored
            // figure. A negative pool raises the hybrid figure.
            d.hybrid = std::max<std::int64_t>(0, d.hybrid - p);
            d.delta = d.hybrid - d.traditional;
            d.deltaDrivers.push_back("Cost optimization " + minusDollars(p));
        }
        hybrid += d.hybrid;
    }
    // The hybrid total is rebuilt from the adjusted departments, so it matches their sum.
    out = withHybridTotal(out, hybrid);

    for (BudgetLineItem& line : out.lineItems) {
        const std::int64_t p = poolOf(line.department);
        // Line amounts are never changed here; only hybrid-side lines in a pooled department get a
        // note.
        if (p == 0 || line.scenario == BudgetScenario::Traditional) continue;
        const std::string note = "Subject to cost-opt " + minusDollars(p) + " dept pool";
        // The note is appended after a middle-dot separator when the line already has a note;
        // otherwise it becomes the whole note.
        line.notes = line.notes && !line.notes->empty() ? *line.notes + " \u00b7 " + note : note;
    }
    out.assumptions.push_back("Cost optimization " + std::string(kCostEngineVersion) + ": " +
                              std::to_string(applied) + " alternative(s) applied (" +
                              minusDollars(appliedSavings(alternatives, appliedIds)) + " hybrid).");
    return out;
}

}  // namespace orvex::core
