// Whole screenplay analysis (parser, scene analysis, shot suggestion) on a real feature script.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/analysis/parser.hpp"

namespace {

std::string readCorpusScript() {
    std::ifstream in(std::string(ORVEX_SHARED_DIR) + "/corpus/big-fish.fountain", std::ios::binary);
    if (!in) return {};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void BM_AnalyseFeatureScript(benchmark::State& state) {
    const std::string text = readCorpusScript();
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
