#pragma once
// Distribution paths and the marketing plan of the strategy.

#include <cstdint>
#include <vector>

#include "core/economics/strategy_records.hpp"

namespace orvex::core {

// The five paths, recommended first; base order kept within each group. Savings are written into
// the hybrid-service reason (a negative figure as a negative amount).
std::vector<DistributionPath> distributionPaths(const Project& project, BudgetBand band,
                                                std::int64_t savings);

// Allocation round(hybrid total × share): 5% for micro, 6% for low, 7% above; five fixed phases.
MarketingPlan marketingPlan(const Project& project, BudgetBand band, std::int64_t hybridTotal);

}  // namespace orvex::core
