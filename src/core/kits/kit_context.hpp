#pragma once
// What the kit generator reads: the project, the pipeline result (when there is one) and the
// producer's economics beside it. Result records are shared, never copied: a kit is written from
// the very records the project store holds.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/cost_catalog.hpp"
#include "core/economics/stage_matching.hpp"
#include "core/economics/strategy_records.hpp"

namespace orvex::core {

// A pipeline result as kits read it. Breakdown, plan and budget are always present in a result;
// the stage list may be empty and the strategy absent.
struct KitResult {
    std::shared_ptr<const Breakdown> breakdown;
    std::shared_ptr<const MethodologyPlan> plan;
    std::shared_ptr<const Budget> budget;
    std::shared_ptr<const std::vector<StageMatch>> stages;
    std::shared_ptr<const Strategy> strategy;
};

struct KitContext {
    Project project;
    std::optional<KitResult> result;
    // The producer ledger's estimate total; absent without a result.
    std::optional<std::int64_t> producerEstimateTotal;
    std::optional<CostOptimizationState> costOpt;
    // Sum of the estimated savings of the applied levers found in the catalog.
    std::int64_t costOptSavings = 0;
};

// The parts of a context a block reads, with the absent cases spelled out once.
bool hasResult(const KitContext& context);
const Breakdown* kitBreakdown(const KitContext& context);
const MethodologyPlan* kitPlan(const KitContext& context);
const Budget* kitBudget(const KitContext& context);
const Strategy* kitStrategy(const KitContext& context);
// Volume shoot days as priced: the budget's schedule; 0 without a result.
int kitVolumeDays(const KitContext& context);
// The ranked stage matches; empty without a result.
const std::vector<StageMatch>& kitStages(const KitContext& context);

}  // namespace orvex::core
