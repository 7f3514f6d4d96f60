/*
 * Gathers the store's displayed pipeline result, producer ledger, ledger totals and applied cost
 * levers into one set of export inputs and hands them to the core export renderer.
 */
#include "workspace/project_exports.hpp"

namespace orvex::workspace {

std::optional<core::ExportFile> renderProjectExport(const ProjectStore& store,
                                                    core::ExportKind kind,
                                                    const core::ExportMoment& moment) {
    const ProjectState& s = store.state();
    if (!s.result || !s.result->budget || !s.result->plan || !s.result->stages ||
        !s.result->strategy)
        return std::nullopt;
    // Empty defaults for a project with no ledger or cost state yet, so the ledger and cost
    // pointers are never null; being static, they outlive this call.
    static const core::ProducerLedger kNoLedger;
    static const core::CostOptimizationState kNoLevers;
    core::ExportInputs in;
    in.project = &s.project;
    in.budget = s.result->budget.get();
    in.plan = s.result->plan.get();
    in.stages = s.result->stages.get();
    in.strategy = s.result->strategy.get();
    in.ledger = s.producerLedger ? s.producerLedger.get() : &kNoLedger;
    in.totals = store.producerTotals();
    in.cost = s.costOptimization ? s.costOptimization.get() : &kNoLevers;
    in.appliedSavings = store.costOptSavingsTotal();
    in.moment = moment;
    return core::renderExport(kind, in);
}

}  // namespace orvex::workspace
