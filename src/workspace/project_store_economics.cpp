// The project store: the producer ledger and the cost-optimization choices, reconciled with every
// new result and saved per user and project.
#include <algorithm>

#include "core/economics/cost_apply.hpp"
#include "core/economics/reconcile.hpp"
#include "core/economics/stage_catalog.hpp"
#include "workspace/economics_storage.hpp"
#include "workspace/project_pipeline.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {

// Chooses the ledger and cost state a new run reconciles against. The in-memory ledger is used
// when it holds any estimate; otherwise the stored one is loaded. The cost state is loaded from
// storage, and the in-memory slider and applied ids replace the stored ones only when memory has
// at least one applied alternative. With memory {slider X, ids ["a"]}, the result carries X and
// ["a"]; with no ids in memory, the stored slider and ids stand.
std::pair<core::ProducerLedger, core::CostOptimizationState> ProjectStore::economicsForRun(
    const ProjectState& s) {
    // With no user id, the empty string is the user part of the keys, as in projectWrites and
    // loadProjectList.
    const std::string user = userId_.value_or("");
    core::ProducerLedger ledger = s.producerLedger->estimates.empty()
                                      ? loadLedger(storage(), user, s.project.id)
                                      : *s.producerLedger;
    core::CostOptimizationState cost = loadCostState(storage(), user, s.project.id);
    if (!s.costOptimization->appliedAlternativeIds.empty()) {
        cost.sliderPosition = s.costOptimization->sliderPosition;
        cost.appliedAlternativeIds = s.costOptimization->appliedAlternativeIds;
    }
    return {std::move(ledger), std::move(cost)};
}

// Prices in a fixed order and then reconciles. The budget from before reconciliation is kept as
// baseBudget, so reconcileWith can redo reconciliation later without rerunning the pipeline;
// result.budget and strategy hold the reconciled figures.
void ProjectStore::storeResult(ProjectState& s, PipelineResult result,
                               const core::ProducerLedger& ledger,
                               core::CostOptimizationState costState) {
    // The selected stage prices the wall lines of the base budget.
    if (s.selectedStageId && core::findStage(*s.selectedStageId))
        result = priceAtStage(std::move(result), s.selectedStageId, s.project, clock_);
    // Element edits and cast numbers held by the store are laid over the breakdown after stage
    // pricing and before schedule pricing.
    applyPaperwork(result);
    // The producer may price the shooting schedule's days and moves instead of the budget's own.
    if (s.scheduleEdits.priceFromSchedule) result = priceFromSchedule(std::move(result), s);
    // A fresh catalog for the new figures: reconcile builds it when the state has none.
    costState.catalog.reset();
    // For a fresh result, the pipeline's budget goes in both as the base budget and as the current
    // budget; reconcileWith passes the two separately.
    core::ReconciledEconomics economics =
        core::reconcileEconomics(*result.budget, *result.breakdown, *result.plan, *result.budget,
                                 s.project, ledger, costState, clock_);
    s.baseBudget = result.budget;
    result.budget = std::make_shared<const core::Budget>(std::move(economics.budget));
    result.strategy = std::make_shared<const StrategyRecord>(std::move(economics.strategy));
    s.result = std::make_shared<const PipelineResult>(std::move(result));
    s.producerLedger = std::make_shared<const ProducerLedgerRecord>(std::move(economics.ledger));
    s.costOptimization =
        std::make_shared<const CostOptimizationRecord>(std::move(economics.costState));
}

// Redoes reconciliation for a new cost state against baseBudget and the result's breakdown, plan
// and current budget; the rest of the result is kept. With no result, no base budget or no catalog
// in the cost state, nothing changes and nothing is saved. saveNow writes at once and throws
// StorageError after the new state is already in memory.
void ProjectStore::reconcileWith(core::CostOptimizationState costState) {
    if (!state_.result || !state_.baseBudget || !costState.catalog) return;
    const PipelineResult& current = *state_.result;
    core::ReconciledEconomics economics = core::reconcileEconomics(
        *state_.baseBudget, *current.breakdown, *current.plan, *current.budget, state_.project,
        *state_.producerLedger, costState, clock_);
    update([&](ProjectState& s) {
        PipelineResult result = current;
        result.budget = std::make_shared<const core::Budget>(std::move(economics.budget));
        result.strategy = std::make_shared<const StrategyRecord>(std::move(economics.strategy));
        s.result = std::make_shared<const PipelineResult>(std::move(result));
        s.producerLedger =
            std::make_shared<const ProducerLedgerRecord>(std::move(economics.ledger));
        s.costOptimization =
            std::make_shared<const CostOptimizationRecord>(std::move(economics.costState));
        markDirty(s);
    });
    saveNow();
}

// --- producer ledger --------------------------------------------------------------------------

namespace {

// Stores a changed ledger in `s`; with `rebuildStrategy` the strategy follows its estimates.
void putLedger(ProjectState& s, core::ProducerLedger ledger, bool rebuildStrategy,
               const core::Clock& clock) {
    auto stored = std::make_shared<const ProducerLedgerRecord>(std::move(ledger));
    // Only estimate changes rebuild the strategy. This path reads s.result, so the callers return
    // early when there is no result.
    if (rebuildStrategy) {
        PipelineResult result = *s.result;
        result.strategy = std::make_shared<const StrategyRecord>(
            core::strategyFromLedger(s.project, *result.budget, *stored, clock));
        s.result = std::make_shared<const PipelineResult>(std::move(result));
    }
    s.producerLedger = std::move(stored);
}

}  // namespace

// Passes the amount, which may be empty, to withLedgerValue and writes the ledger at once. The
// strategy is rebuilt only for LedgerKind::Estimate.
void ProjectStore::setProducerValue(core::LedgerKind kind, core::Department department,
                                    std::optional<double> amount) {
    if (!state_.result) return;
    update([&](ProjectState& s) {
        putLedger(s, core::withLedgerValue(*s.producerLedger, kind, department, amount),
                  kind == core::LedgerKind::Estimate, clock_);
        markDirty(s);
    });
    saveNow();
}

// Seeds estimates from the current reconciled budget and always rebuilds the strategy from them.
void ProjectStore::seedProducerEstimatesFromHybrid() {
    if (!state_.result) return;
    update([&](ProjectState& s) {
        putLedger(s, core::seedEstimatesFromHybrid(*s.producerLedger, *s.result->budget), true,
                  clock_);
        markDirty(s);
    });
    saveNow();
}

// With no result, producerTotals receives a null budget.
core::ProducerTotals ProjectStore::producerTotals() const {
    return core::producerTotals(state_.result ? state_.result->budget.get() : nullptr,
                                *state_.producerLedger);
}

// --- cost optimization ------------------------------------------------------------------------

void ProjectStore::setCostSlider(core::SliderPosition position) {
    // Stores only the slider position. Nothing is reconciled, so the budget and the applied
    // alternatives stay as they are; applyRecommendedApproach reads this position later.
    update([&](ProjectState& s) {
        core::CostOptimizationState cost = *s.costOptimization;
        cost.sliderPosition = position;
        s.costOptimization = std::make_shared<const CostOptimizationRecord>(std::move(cost));
        markDirty(s);
    });
    saveNow();
}

void ProjectStore::applyCostAlternative(const std::string& alternativeId) {
    core::CostOptimizationState cost = *state_.costOptimization;
    auto& applied = cost.appliedAlternativeIds;
    // An id that is already applied returns without reconciling or saving, so each id appears at
    // most once, in the order it was applied.
    if (std::find(applied.begin(), applied.end(), alternativeId) != applied.end()) return;
    applied.push_back(alternativeId);
    reconcileWith(std::move(cost));
}

void ProjectStore::removeCostAlternative(const std::string& alternativeId) {
    core::CostOptimizationState cost = *state_.costOptimization;
    // Removing an id that is not applied still reconciles and saves.
    std::erase(cost.appliedAlternativeIds, alternativeId);
    reconcileWith(std::move(cost));
}

void ProjectStore::applyRecommendedApproach() {
    core::CostOptimizationState cost = *state_.costOptimization;
    if (!cost.catalog) return;
    // Replaces the applied list instead of adding to it. at throws std::out_of_range when the
    // catalog has no approach for the current slider position.
    cost.appliedAlternativeIds = cost.catalog->approaches.at(cost.sliderPosition).suggestedIds;
    reconcileWith(std::move(cost));
}

void ProjectStore::clearCostAlternatives() {
    core::CostOptimizationState cost = *state_.costOptimization;
    cost.appliedAlternativeIds.clear();
    reconcileWith(std::move(cost));
}

// Returns 0 before any catalog exists; otherwise appliedSavings derives the total from the
// catalog's alternatives and the applied ids.
std::int64_t ProjectStore::costOptSavingsTotal() const {
    const core::CostOptimizationState& cost = *state_.costOptimization;
    if (!cost.catalog) return 0;
    return core::appliedSavings(cost.catalog->alternatives, cost.appliedAlternativeIds);
}

}  // namespace orvex::workspace
