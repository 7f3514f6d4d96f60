/*
 * Turns a project and its budget into one Strategy record. The hybrid total picks the budget band.
 * That band, with the project and the savings figure, then feeds the festival ranking, the
 * festival note, the distribution paths, the marketing plan and the ROI model in turn.
 */
#include "core/economics/strategy.hpp"

#include "core/common/time_format.hpp"
#include "core/economics/strategy_festivals.hpp"
#include "core/economics/strategy_release.hpp"
#include "core/economics/strategy_roi.hpp"

namespace orvex::core {

// Each threshold is an exclusive upper bound: 349,999 is Micro and 350,000 is Low. Zero and
// negative totals fall to Micro.
BudgetBand budgetBandFor(std::int64_t amount) {
    if (amount < 350'000) return BudgetBand::Micro;
    if (amount < 1'200'000) return BudgetBand::Low;
    if (amount < 3'000'000) return BudgetBand::MidLow;
    if (amount < 8'000'000) return BudgetBand::Mid;
    return BudgetBand::Elevated;
}

Strategy buildStrategy(const Project& project, const Budget& budget, const Clock& clock) {
    const std::int64_t hybrid = budget.totals.hybrid;
    const std::int64_t savings = budget.totals.savings;
    Strategy s;
    s.projectId = project.id;
    s.generatedAt = isoNow(clock);
    s.budgetBand = budgetBandFor(hybrid);
    s.festivals = rankFestivals(project, s.budgetBand);
    // Must run after rankFestivals, because the note walks the ranked order to choose premiere
    // targets.
    s.festivalStrategyNote = festivalStrategyNote(s.festivals, project);
    s.distribution = distributionPaths(project, s.budgetBand, savings);
    s.marketing = marketingPlan(project, s.budgetBand, hybrid);
    s.roi = roiModel(hybrid, s.budgetBand, project.genre, savings);
    return s;
}

}  // namespace orvex::core
