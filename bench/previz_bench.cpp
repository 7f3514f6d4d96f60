// The previz of every scene of the corpus screenplay, against a stage and without one. Parsing and
// planning happen once in setup; only the builder is timed.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/corpus.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"
#include "core/previz/builder.hpp"

namespace {

using namespace orvex::core;

// plan.scenes is read at the same index as breakdown.scenes, so the two are treated as parallel
// lists.
struct PlannedCorpus {
    Breakdown breakdown;
    MethodologyPlan plan;
};

// A function-local static built on the first call only; without the corpus it holds nothing and
// callers skip.
const std::optional<PlannedCorpus>& plannedCorpus() {
    static const std::optional<PlannedCorpus> run = []() -> std::optional<PlannedCorpus> {
        const std::string& text = orvex::bench::corpusScript();
        if (text.empty()) return std::nullopt;
        const FixedClock clock(1782907200000);
        PlannedCorpus r;
        r.breakdown = analyse(text, ScriptFormat::Fountain, "prj_bench", clock);
        r.plan = planMethodology(r.breakdown, ProjectPreferences{}, planningContextFor(Project{}),
                                 clock);
        return r;
    }();
    return run;
}

// One iteration builds the previz of every scene in order, so the reported time covers the whole
// script; the stage pointer goes unchanged to each buildPreviz call.
void previzEveryScene(benchmark::State& state, const PrevizStage* stage) {
    const auto& run = plannedCorpus();
    if (!run) {
        state.SkipWithError("corpus screenplay not available");
        return;
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < run->breakdown.scenes.size(); ++i) {
            // Indexing plan.scenes by i requires the plan to have at least as many scenes as the
            // breakdown.
            PrevizScene previz = buildPreviz(run->breakdown.scenes[i], &run->plan.scenes[i], stage);
            benchmark::DoNotOptimize(previz);
        }
    }
    state.counters["scenes"] = static_cast<double>(run->breakdown.scenes.size());
}

void BM_PrevizAllScenesOnStage(benchmark::State& state) {
    // The stage lives on this frame and outlives every use, since previzEveryScene returns before
    // it goes out of scope.
    const PrevizStage stage{"stg_atx01", {16, 5.5, 160, false}, 2.3, {12, 9}};
    previzEveryScene(state, &stage);
}
BENCHMARK(BM_PrevizAllScenesOnStage)->Unit(benchmark::kMillisecond);

void BM_PrevizAllScenesWithoutStage(benchmark::State& state) {
    // A null stage makes buildPreviz work without any stage.
    previzEveryScene(state, nullptr);
}
BENCHMARK(BM_PrevizAllScenesWithoutStage)->Unit(benchmark::kMillisecond);

}  // namespace
