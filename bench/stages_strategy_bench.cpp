// Stage requirements, ranking and the strategy on the corpus screenplay's budget. Parsing,
// planning and pricing happen once in setup; only the stage and strategy engines are timed.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/priced_corpus.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/stage_matching.hpp"
#include "core/economics/strategy.hpp"

namespace {

using namespace orvex::core;

// A fixed clock, so the ranking and the strategy see the same moment on every iteration and in
// every run.
const FixedClock kClock(1782907200000);

using orvex::bench::PricedCorpus;
using orvex::bench::pricedCorpus;

// Returns the shared priced corpus, or marks the benchmark as skipped and returns nullptr when it
// is absent; callers must return at once on nullptr, before touching the corpus or entering the
// state loop.
const PricedCorpus* corpusOrSkip(benchmark::State& state) {
    const auto& run = pricedCorpus();
    if (!run) state.SkipWithError("corpus screenplay not available");
    return run ? &*run : nullptr;
}

void BM_StagesAndStrategyCorpus(benchmark::State& state) {
    const PricedCorpus* run = corpusOrSkip(state);
    if (run == nullptr) return;
    // The options depend only on the project, so they are built once outside the timed loop.
    const StageRequirementOptions options{stageRegionsFor(run->project)};
    for (auto _ : state) {
        // Each iteration repeats all three steps (requirements from breakdown, plan and budget,
        // ranking against the catalogue, then the strategy) over results computed once in setup.
        const StageRequirements req =
            deriveStageRequirements(run->breakdown, run->plan, run->budget, options);
        std::vector<StageMatch> stages = rankStages(req, stageCatalog(), kClock);
        Strategy strategy = buildStrategy(run->project, run->budget, kClock);
        // Keeps the ranked stages and the strategy from being optimised away, since nothing else
        // reads them.
        benchmark::DoNotOptimize(stages);
        benchmark::DoNotOptimize(strategy);
    }
    // The scene count lets the timing be read against the size of the screenplay.
    state.counters["scenes"] = static_cast<double>(run->breakdown.scenes.size());
}
BENCHMARK(BM_StagesAndStrategyCorpus)->Unit(benchmark::kMicrosecond);

// The strategy on its own; set beside the combined benchmark, it shows how much of that time the
// stage steps take.
void BM_StrategyCorpus(benchmark::State& state) {
    const PricedCorpus* run = corpusOrSkip(state);
    if (run == nullptr) return;
    for (auto _ : state) {
        Strategy strategy = buildStrategy(run->project, run->budget, kClock);
        benchmark::DoNotOptimize(strategy);
    }
}
BENCHMARK(BM_StrategyCorpus)->Unit(benchmark::kMicrosecond);

}  // namespace
