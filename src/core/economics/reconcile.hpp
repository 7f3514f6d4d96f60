#pragma once
// Reconcile: after every re-price or lever change, the displayed budget is recomputed from the
// base budget and the applied levers, the producer ledger follows it, and the strategy is rebuilt
// from the ledger-adjusted total.

#include "core/analysis/records.hpp"
#include "core/common/clock.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/cost_catalog.hpp"
#include "core/economics/producer_ledger.hpp"
#include "core/economics/strategy_records.hpp"

namespace orvex::core {

struct ReconciledBudget {
    Budget displayed;                 // the base budget with the applied levers
    ProducerLedger ledger;            // estimates re-synced and completed
    CostOptimizationState costState;  // with its catalog and only applied ids it knows
};

// current is the budget the result held before this step: the fresh base budget after a run,
// override or shot edit; the previously displayed budget on a lever change. The catalog is built
// again from breakdown, plan, base budget and the applied levers (their figures compound).
ReconciledBudget reconcileBudget(const Budget& baseBudget, const Breakdown& breakdown,
                                 const MethodologyPlan& plan, const Budget& current,
                                 const Project& project, const ProducerLedger& ledger,
                                 const CostOptimizationState& state, const Clock& clock);

// The strategy as the ledger sees the film: built from the displayed budget carrying the
// estimate total. Rebuilt after every estimate change; actuals never reach it.
Strategy strategyFromLedger(const Project& project, const Budget& displayed,
                            const ProducerLedger& ledger, const Clock& clock);

struct ReconciledEconomics {
    Budget budget;  // the displayed budget, the result's new budget
    Strategy strategy;
    ProducerLedger ledger;
    CostOptimizationState costState;
    Budget baseBudget;  // unchanged
};

// reconcileBudget, then the strategy rebuilt from the displayed budget and the new ledger.
// breakdown, plan and current are the result being reconciled (its breakdown, plan and budget).
ReconciledEconomics reconcileEconomics(const Budget& baseBudget, const Breakdown& breakdown,
                                       const MethodologyPlan& plan, const Budget& current,
                                       const Project& project, const ProducerLedger& ledger,
                                       const CostOptimizationState& state, const Clock& clock);

}  // namespace orvex::core
