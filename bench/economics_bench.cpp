// Cost catalog and reconcile on the corpus screenplay's budget: what the store repeats after
// every run, override, shot edit and lever change. The pipeline up to the budget runs once.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/corpus.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/cost_catalog.hpp"
#include "core/economics/reconcile.hpp"

namespace {

using namespace orvex::core;

const FixedClock kBenchClock(1782907200000);

struct PricedCorpus {
    Project project;
    Breakdown breakdown;
    MethodologyPlan plan;
    Budget budget;
};

const std::optional<PricedCorpus>& pricedCorpus() {
    static const std::optional<PricedCorpus> priced = []() -> std::optional<PricedCorpus> {
        const std::string& text = orvex::bench::corpusScript();
        if (text.empty()) return std::nullopt;
        PricedCorpus p;
        p.project.id = "prj_bench";
        p.breakdown = analyse(text, ScriptFormat::Fountain, p.project.id, kBenchClock);
        p.plan = planMethodology(p.breakdown, p.project.preferences, planningContextFor(p.project),
                                 kBenchClock);
        p.budget = buildBudget(p.breakdown, p.plan, kRateCard, p.project, kBenchClock);
        return p;
    }();
    return priced;
}

// A fresh catalog, the balanced approach applied, and the ledger merged as after a full run.
void BM_CostCatalogAndReconcileCorpus(benchmark::State& state) {
    const auto& p = pricedCorpus();
    if (!p) {
        state.SkipWithError("corpus screenplay not available");
        return;
    }
    const ProducerLedger ledger;
    std::size_t levers = 0;
    for (auto _ : state) {
        CostOptimizationState cost;
        cost.catalog = buildCostCatalog(p->breakdown, p->plan, p->budget, p->project, kBenchClock);
        cost.appliedAlternativeIds = cost.catalog->approaches.balanced.suggestedIds;
        levers = cost.appliedAlternativeIds.size();
        auto out = reconcileBudget(p->budget, p->breakdown, p->plan, p->budget, p->project, ledger,
                                   cost, kBenchClock);
        benchmark::DoNotOptimize(out);
    }
    state.counters["scenes"] = static_cast<double>(p->breakdown.scenes.size());
    state.counters["applied"] = static_cast<double>(levers);
}
BENCHMARK(BM_CostCatalogAndReconcileCorpus)->Unit(benchmark::kMicrosecond);

}  // namespace
