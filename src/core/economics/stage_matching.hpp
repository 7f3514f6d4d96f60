#pragma once
// Stage matching: the plan's volume scenes become stage requirements, and every catalog stage is
// scored against them, disqualified where it cannot serve, and ranked.

#include <span>
#include <string>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/common/clock.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/stage_catalog.hpp"

namespace orvex::core {

// Working record: what the volume work needs from a stage.
struct StageRequirements {
    int volumeShootDays = 0;
    int prepDays = 0;
    double maxSetWidthM = 8;
    bool needsCeiling = false;
    bool needsCarWork = false;
    FloorSize minFloorM{5, 4};
    std::vector<std::string> regions;      // acceptable Region codes, home region first
    std::int64_t budgetedVolumeSpend = 0;  // the budget's LED volume lines (4400 + 4401)
    bool operator==(const StageRequirements&) const = default;
};

struct StageRequirementOptions {
    std::vector<std::string> regions;
};

// One ranked entry of the stage shortlist.
struct StageMatch {
    StageOption option;
    int fitScore = 0;
    bool disqualified = false;
    std::vector<std::string> reasons;      // "✓ ...", "△ ...", "✗ ..."
    std::int64_t estTotalCost = 0;         // shoot days × day rate + prep days × prep rate
    std::int64_t budgetedVolumeSpend = 0;  // what the budget's volume lines allow for it
    std::string dayRateText;               // "$26,000/day"
    std::string spendNote;                 // "projected $195,000 vs $70,500 budgeted"
    bool operator==(const StageMatch&) const = default;
};

// The acceptable stage regions of a project: its home region first, then its acceptable regions
// in their order without the home region. Every caller of deriveStageRequirements builds the list
// this way.
std::vector<std::string> stageRegionsFor(const Project& project);

// Requirements from the scenes planned VOLUME or HYBRID (effective methodology), the budget's
// volume shoot and prep days and its LED volume lines (4400 + 4401, hybrid). The budget is the
// rate card's, before a selected stage prices those lines.
StageRequirements deriveStageRequirements(const Breakdown& breakdown, const MethodologyPlan& plan,
                                          const Budget& budget,
                                          const StageRequirementOptions& options);

// Scores one stage; the listing's age is measured against the clock's date.
StageMatch scoreStage(const StageRequirements& requirements, const StageOption& stage,
                      const Clock& clock);

// Scores every stage and ranks them: qualifying stages whose projected spend fits the budget's
// wall lines first (by fit score from high to low, then lower spend), then qualifying stages over
// the lines (lower spend first, then fit score), then disqualified ones (by fit score, then
// spend); ties keep catalog order.
std::vector<StageMatch> rankStages(const StageRequirements& requirements,
                                   std::span<const StageOption> catalog, const Clock& clock);

// Field lists in wire order (serialisers and the interface's generated types share them).
#define ORVEX_FIELDS_StageMatch(F) \
    F(option)                      \
    F(fitScore)                    \
    F(disqualified) F(reasons) F(estTotalCost) F(budgetedVolumeSpend) F(dayRateText) F(spendNote)

ORVEX_DECLARE_JSON(StageMatch)

}  // namespace orvex::core
