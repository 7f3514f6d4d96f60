#pragma once
// Applying cost-optimization levers to the base budget. The base budget is never changed; the
// displayed budget is always recomputed from it and the applied levers.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/economics/budget.hpp"
#include "core/economics/cost_catalog.hpp"

namespace orvex::core {

// Per department, the summed impacts of the applied levers (each lever counted once).
std::map<Department, std::int64_t> departmentPools(const std::vector<CostAlternative>& alternatives,
                                                   const std::vector<std::string>& appliedIds);

// Sum of the applied levers' estimated savings.
std::int64_t appliedSavings(const std::vector<CostAlternative>& alternatives,
                            const std::vector<std::string>& appliedIds);

// The displayed budget: each pooled department's hybrid figure lowered (never below 0) with a
// delta driver and line notes saying so, totals recomputed, and one assumption naming the
// applied levers. Traditional figures never change. Nothing applied gives the base budget.
Budget applyCostAlternatives(const Budget& base, const std::vector<CostAlternative>& alternatives,
                             const std::vector<std::string>& appliedIds);

}  // namespace orvex::core
