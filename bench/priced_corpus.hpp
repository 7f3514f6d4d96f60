#pragma once
// The corpus screenplay parsed, planned and priced once, for benchmarks that time the engines
// after the budget; nothing when the shared corpus is absent.

#include <optional>
#include <string>

#include "bench/corpus.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"
#include "core/economics/budget.hpp"

namespace orvex::bench {

struct PricedCorpus {
    core::Project project;
    core::Breakdown breakdown;
    core::MethodologyPlan plan;
    core::Budget budget;
};

inline const std::optional<PricedCorpus>& pricedCorpus() {
    static const std::optional<PricedCorpus> priced = []() -> std::optional<PricedCorpus> {
        const std::string& text = corpusScript();
        if (text.empty()) return std::nullopt;
        static const core::FixedClock clock(1782907200000);
        PricedCorpus p;
        p.project.id = "prj_bench";
        p.breakdown = core::analyse(text, core::ScriptFormat::Fountain, p.project.id, clock);
        p.plan = core::planMethodology(p.breakdown, p.project.preferences,
                                       core::planningContextFor(p.project), clock);
        p.budget = core::buildBudget(p.breakdown, p.plan, core::kRateCard, p.project, clock);
        return p;
    }();
    return priced;
}

}  // namespace orvex::bench
