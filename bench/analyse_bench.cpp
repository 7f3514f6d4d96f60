// Whole screenplay analysis (parser, scene analysis, shot suggestion) on a real feature script.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/corpus.hpp"
#include "core/analysis/parser.hpp"

namespace {

void BM_AnalyseFeatureScript(benchmark::State& state) {
    const std::string& text = orvex::bench::corpusScript();
    if (text.empty()) {
        state.SkipWithError("corpus screenplay not available");
        return;
    }
    const orvex::core::FixedClock clock(1781870400000);
    std::size_t scenes = 0;
    for (auto _ : state) {
        auto breakdown =
            orvex::core::analyse(text, orvex::core::ScriptFormat::Fountain, "prj_bench", clock);
        scenes = breakdown.scenes.size();
        benchmark::DoNotOptimize(breakdown);
    }
    state.counters["scenes"] = static_cast<double>(scenes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_AnalyseFeatureScript)->Unit(benchmark::kMillisecond);

}  // namespace
