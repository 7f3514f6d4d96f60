#pragma once
// Reconcile: after every re-price or lever change, the displayed budget is recomputed from the
// base budget and the applied levers, the producer ledger follows it, and the strategy is rebuilt
// from the ledger-adjusted total.

#include "core/analysis/records.hpp"
#include "core/common/clock.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/cost_catalog.hpp"
#include "core/economics/producer_ledger.hpp"

namespace orvex::core {

struct ReconciledBudget {
    Budget displayed;                 // the base budget with the applied levers
    ProducerLedger ledger;            // estimates re-synced and completed
    CostOptimizationState costState;  // with its catalog and only applied ids it knows
};

// current is the budget the result held before this step: the fresh base budget after a run,
// override or shot edit; the previously displayed budget on a lever change. The state's catalog
// is used when it has one, else one is built from breakdown, plan and base budget.
ReconciledBudget reconcileBudget(const Budget& baseBudget, const Breakdown& breakdown,
                                 const MethodologyPlan& plan, const Budget& current,
                                 const Project& project, const ProducerLedger& ledger,
                                 const CostOptimizationState& state, const Clock& clock);

}  // namespace orvex::core
