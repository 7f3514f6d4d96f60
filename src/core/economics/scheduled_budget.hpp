#pragma once
// The budget priced from a shooting schedule: the producer's choice to price the schedule's
// hybrid shoot days and company moves in place of the budget's own count.

#include "core/economics/budget.hpp"

namespace orvex::core {

struct ScheduledDays {
    int practicalDays = 0;
    int wallDays = 0;
    int companyMoves = 0;
};

// buildBudget with the hybrid scenario's days and moves taken from the schedule (prep days follow
// the wall days as in the budget's own count); the hybrid lines counted in shoot days or moves
// carry a note saying so.
Budget buildScheduledBudget(const Breakdown& breakdown, const MethodologyPlan& plan,
                            const RateCard& card, const Project& project, const Clock& clock,
                            const StageOption* stage, const ScheduledDays& scheduled);

}  // namespace orvex::core
