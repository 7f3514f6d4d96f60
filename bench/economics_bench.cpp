// Cost catalog and reconcile on the corpus screenplay's budget: what the store repeats after
// every run, override, shot edit and lever change. The pipeline up to the budget runs once.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/priced_corpus.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/cost_catalog.hpp"
#include "core/economics/reconcile.hpp"

namespace {

using namespace orvex::core;

const FixedClock kBenchClock(1782907200000);

using orvex::bench::PricedCorpus;
using orvex::bench::pricedCorpus;

// A fresh catalog, the balanced approach applied, the ledger merged and the strategy rebuilt,
// as after a full run.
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
        auto out = reconcileEconomics(p->budget, p->breakdown, p->plan, p->budget, p->project,
                                      ledger, cost, kBenchClock);
        benchmark::DoNotOptimize(out);
    }
    state.counters["scenes"] = static_cast<double>(p->breakdown.scenes.size());
    state.counters["applied"] = static_cast<double>(levers);
}
BENCHMARK(BM_CostCatalogAndReconcileCorpus)->Unit(benchmark::kMicrosecond);

}  // namespace
