// Methodology planning of a real feature script (the breakdown is built once, outside the loop).

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"

namespace {

using namespace orvex::core;

std::string readCorpusScript() {
    std::ifstream in(std::string(ORVEX_SHARED_DIR) + "/corpus/big-fish.fountain", std::ios::binary);
    if (!in) return {};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void BM_PlanFeatureScript(benchmark::State& state) {
    const std::string text = readCorpusScript();
    if (text.empty()) {
        state.SkipWithError("corpus screenplay not available");
        return;
    }
    const FixedClock clock(1782907200000);
    const Breakdown breakdown = analyse(text, ScriptFormat::Fountain, "prj_bench", clock);
    const PlanningContext context = planningContextFor(Project{});
    for (auto _ : state) {
        auto plan = planMethodology(breakdown, ProjectPreferences{}, context, clock);
        benchmark::DoNotOptimize(plan);
    }
    state.counters["scenes"] = static_cast<double>(breakdown.scenes.size());
}
BENCHMARK(BM_PlanFeatureScript)->Unit(benchmark::kMillisecond);

}  // namespace
