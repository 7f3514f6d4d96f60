/*
 * Accessors that give a kit block one part of the context's pipeline result, or a null pointer,
 * zero or an empty list when that part is absent. Each accessor first checks hasResult, so a
 * result missing its breakdown, plan or budget counts as no result for every accessor.
 */
#include "core/kits/kit_context.hpp"

namespace orvex::core {

bool hasResult(const KitContext& context) {
    const auto& r = context.result;
    return r && r->breakdown && r->plan && r->budget;
}

const Breakdown* kitBreakdown(const KitContext& context) {
    return hasResult(context) ? context.result->breakdown.get() : nullptr;
}

const MethodologyPlan* kitPlan(const KitContext& context) {
    return hasResult(context) ? context.result->plan.get() : nullptr;
}

const Budget* kitBudget(const KitContext& context) {
    return hasResult(context) ? context.result->budget.get() : nullptr;
}

int kitVolumeDays(const KitContext& context) {
    const Budget* budget = kitBudget(context);
    return budget ? budget->schedule.hybridVolumeDays : 0;
}

const Strategy* kitStrategy(const KitContext& context) {
    return hasResult(context) ? context.result->strategy.get() : nullptr;
}

const std::vector<StageMatch>& kitStages(const KitContext& context) {
    // A function-local static, so the reference returned for a missing result stays valid after
    // the call.
    static const std::vector<StageMatch> kNone;
    if (!hasResult(context) || !context.result->stages) return kNone;
    return *context.result->stages;
}

}  // namespace orvex::core
