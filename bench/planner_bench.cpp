// Methodology planning of a real feature script (the breakdown is built once, outside the loop).

#include <benchmark/benchmark.h>

#include <string>

#include "bench/corpus.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"

namespace {

using namespace orvex::core;

// The breakdown is analysed once before timing; only planMethodology runs inside the loop.
void BM_PlanFeatureScript(benchmark::State& state) {
    const std::string& text = orvex::bench::corpusScript();
    if (text.empty()) {
        state.SkipWithError("corpus screenplay not available");
        return;
    }
    const FixedClock clock(1782907200000);
    const Breakdown breakdown = analyse(text, ScriptFormat::Fountain, "prj_bench", clock);
    // Both the context and the preferences come from default-constructed project values.
    const PlanningContext context = planningContextFor(Project{});
    for (auto _ : state) {
        auto plan = planMethodology(breakdown, ProjectPreferences{}, context, clock);
        benchmark::DoNotOptimize(plan);
    }
    // Taken from the setup breakdown, so it is the same for every iteration.
    state.counters["scenes"] = static_cast<double>(breakdown.scenes.size());
}
BENCHMARK(BM_PlanFeatureScript)->Unit(benchmark::kMillisecond);

}  // namespace
