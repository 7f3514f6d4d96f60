// Whole screenplay analysis (parser, scene analysis, shot suggestion) on a real feature script.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/corpus.hpp"
#include "core/analysis/page_layout.hpp"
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

// The typeset layout alone (the part of analyse that sets the script on standard pages), over
// the corpus's elements as the Fountain reader gives them.
void BM_TypesetFeatureScript(benchmark::State& state) {
    const std::string& text = orvex::bench::corpusScript();
    if (text.empty()) {
        state.SkipWithError("corpus screenplay not available");
        return;
    }
    std::vector<std::string> warnings;
    const auto elements =
        orvex::core::readElements(text, orvex::core::ScriptFormat::Fountain, warnings);
    int pages = 0;
    for (auto _ : state) {
        const auto set = orvex::core::typeset(elements);
        pages = set.pages;
        benchmark::DoNotOptimize(set);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_TypesetFeatureScript)->Unit(benchmark::kMicrosecond);

// The whole analysis measured by each page length (the typeset pages are counted either way).
void BM_AnalyseFeatureScriptByPageLength(benchmark::State& state) {
    const std::string& text = orvex::bench::corpusScript();
    if (text.empty()) {
        state.SkipWithError("corpus screenplay not available");
        return;
    }
    const orvex::core::FixedClock clock(1781870400000);
    const auto length =
        state.range(0) == 0 ? orvex::core::PageLength::Typeset : orvex::core::PageLength::Estimate;
    for (auto _ : state) {
        auto breakdown = orvex::core::analyse(text, orvex::core::ScriptFormat::Fountain,
                                              "prj_bench", clock, {.pageLength = length});
        benchmark::DoNotOptimize(breakdown);
    }
}
BENCHMARK(BM_AnalyseFeatureScriptByPageLength)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
