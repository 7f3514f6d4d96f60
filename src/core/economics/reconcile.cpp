/*
 * Recomputes a result's economics after a lever change or re-price. reconcileBudget rebuilds the
 * cost catalog from the applied levers, keeps only the applied ids that the catalog knows, applies
 * them to the base budget and brings the producer ledger's estimates in line with the new
 * departments. reconcileEconomics then builds the strategy from that displayed budget and ledger,
 * and packages both with the unchanged base budget.
 */
#include "core/economics/reconcile.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/economics/cost_apply.hpp"
#include "core/economics/strategy.hpp"

namespace orvex::core {

namespace {

// The applied ids that name a lever of the catalog, in their order, each once.
std::vector<std::string> knownIds(const std::vector<std::string>& applied,
                                  const std::vector<CostAlternative>& alternatives) {
    std::vector<std::string> kept;
    for (const std::string& id : applied) {
        const bool known = std::any_of(alternatives.begin(), alternatives.end(),
                                       [&id](const CostAlternative& a) { return a.id == id; });
        // An id is kept only if some catalog alternative carries it and it has not been kept
        // already, so the first occurrence wins: applied ["a", "x", "a"] against a catalog holding
        // only "a" yields ["a"].
        if (known && std::find(kept.begin(), kept.end(), id) == kept.end()) kept.push_back(id);
    }
    return kept;
}

}  // namespace

ReconciledBudget reconcileBudget(const Budget& baseBudget, const Breakdown& breakdown,
                                 const MethodologyPlan& plan, const Budget& current,
                                 const Project& project, const ProducerLedger& ledger,
                                 const CostOptimizationState& state, const Clock& clock) {
    ReconciledBudget out;
    out.costState.sliderPosition = state.sliderPosition;
    // Lever figures compound in the order applied, so the catalog follows every change.
    out.costState.catalog =
        buildCostCatalog(breakdown, plan, baseBudget, project, clock, state.appliedAlternativeIds);
    const std::vector<CostAlternative>& alternatives = out.costState.catalog->alternatives;
    // The catalog was built from the unfiltered applied ids, but only this filtered list is stored
    // and applied below, so ids that the rebuilt catalog no longer offers drop out here.
    out.costState.appliedAlternativeIds = knownIds(state.appliedAlternativeIds, alternatives);

    out.displayed =
        applyCostAlternatives(baseBudget, alternatives, out.costState.appliedAlternativeIds);

    // The incoming ledger is copied. Its estimates are merged against both the departments held
    // before this step and the newly displayed ones, and then completed against the displayed
    // departments.
    ProducerLedger merged = ledger;
    merged.estimates =
        mergeEstimates(ledger.estimates, current.departments, out.displayed.departments);
    out.ledger = fillMissingEstimates(merged, out.displayed.departments);
    return out;
}

Strategy strategyFromLedger(const Project& project, const Budget& displayed,
                            const ProducerLedger& ledger, const Clock& clock) {
    return buildStrategy(project, strategyBudget(displayed, ledger), clock);
}

ReconciledEconomics reconcileEconomics(const Budget& baseBudget, const Breakdown& breakdown,
                                       const MethodologyPlan& plan, const Budget& current,
                                       const Project& project, const ProducerLedger& ledger,
                                       const CostOptimizationState& state, const Clock& clock) {
    ReconciledBudget r =
        reconcileBudget(baseBudget, breakdown, plan, current, project, ledger, state, clock);
    ReconciledEconomics out;
    // The strategy must be built before the moves below, which leave r.displayed and r.ledger
    // moved-from.
    out.strategy = strategyFromLedger(project, r.displayed, r.ledger, clock);
    out.budget = std::move(r.displayed);
    out.ledger = std::move(r.ledger);
    out.costState = std::move(r.costState);
    out.baseBudget = baseBudget;
    return out;
}

}  // namespace orvex::core
