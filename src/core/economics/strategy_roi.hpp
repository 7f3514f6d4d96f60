#pragma once
// The recoupment waterfall, the break-even search and the three return scenarios.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/economics/strategy_records.hpp"

namespace orvex::core {

// Capital structure: shares of the budget and the waterfall's fixed terms.
inline constexpr double kCamFeePct = 1;
inline constexpr double kSalesCommissionPct = 15;
inline constexpr double kSalesExpensesCap = 60000;
inline constexpr double kSeniorDebtShare = 0.25;
inline constexpr double kSeniorDebtInterest = 0.12;
inline constexpr double kSoftMoneyShare = 0.15;  // never recouped
inline constexpr double kEquityShare = 1 - kSeniorDebtShare - kSoftMoneyShare;
inline constexpr double kEquityPremiumPct = 20;
inline constexpr double kInvestorNetShare = 0.5;

inline constexpr std::size_t kWaterfallSteps = 8;
inline constexpr std::size_t kEquityRecoupmentStep = 4;  // index of "Equity recoupment (100%)"

struct WaterfallResult {
    std::vector<WaterfallStep> steps;
    double equityReturned = 0;  // equity recoupment + premium + investor pool
    double producerNet = 0;     // the producer's half of net profits
};

// What each of the eight steps takes from the gross; no texts, for searches.
std::array<double, kWaterfallSteps> waterfallAmounts(double gross, double budget);

// The gross run through the eight steps against a budget of the given size.
WaterfallResult recoupmentWaterfall(double gross, double budget);

// The smallest gross (whole dollars) at which equity recoups in full: 48 bisection halvings
// between 0 and 6 × budget, the top doubled first until equity recoups there.
std::int64_t solveBreakEven(double budget);

// Stack, three scenarios, break-even and the savings sensitivity note for the hybrid total; a
// total of 0 or less has no scenarios and a note that says there is no budget to model.
RoiModel roiModel(std::int64_t hybridTotal, BudgetBand band, std::string_view genre,
                  std::int64_t savings);

}  // namespace orvex::core
