#pragma once
// The strategy engine: the hybrid budget becomes a release and finance strategy.

#include <cstdint>

#include "core/common/clock.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/strategy_records.hpp"

namespace orvex::core {

// Under 350,000 micro; under 1,200,000 low; under 3,000,000 mid-low; under 8,000,000 mid;
// otherwise elevated.
BudgetBand budgetBandFor(std::int64_t amount);

// Reads the project's id, genre, sub-genres, format and target runtime and the budget's hybrid
// total and savings. Never fails; generatedAt is the clock's time.
Strategy buildStrategy(const Project& project, const Budget& budget, const Clock& clock);

}  // namespace orvex::core
