// Scene matching between two drafts of the corpus screenplay (target: at most 50 ms): the draft
// with twenty scripted edits, and a draft in which every scene's text changed (no scene is
// identical, so every pair is scored).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/corpus.hpp"
#include "core/revisions/scene_matching.hpp"
#include "tests/core/revisions/scripted_edits.hpp"

namespace {

using orvex::core::draftScenes;
using orvex::core::matchScenes;
using orvex::core::ScriptFormat;

// Both drafts read from their text and matched, as `analyze NEW --compare OLD` does.
void BM_MatchCorpusRevisionFromText(benchmark::State& state) {
    const std::string& text = orvex::bench::corpusScript();
    if (text.empty()) {
        state.SkipWithError("shared corpus not present");
        return;
    }
    const std::string revised = orvex::testing::scriptedRevision(text).text;
    std::size_t changed = 0;
    for (auto _ : state) {
        const auto m = matchScenes(draftScenes(text, ScriptFormat::Fountain),
                                   draftScenes(revised, ScriptFormat::Fountain));
        changed = m.changed.size();
        benchmark::DoNotOptimize(changed);
    }
    state.counters["changed"] = static_cast<double>(changed);
}
BENCHMARK(BM_MatchCorpusRevisionFromText)->Unit(benchmark::kMillisecond);

// The matching alone, when every scene of the new draft has one word more: no identical
// scene anchors anything, so every old scene is scored against every new one.
void BM_MatchCorpusEverySceneChanged(benchmark::State& state) {
    const std::string& text = orvex::bench::corpusScript();
    if (text.empty()) {
        state.SkipWithError("shared corpus not present");
        return;
    }
    const auto oldScenes = draftScenes(text, ScriptFormat::Fountain);
    auto newScenes = oldScenes;
    for (auto& s : newScenes) s.words.push_back("meanwhile");
    std::size_t matched = 0;
    for (auto _ : state) {
        const auto m = matchScenes(oldScenes, newScenes);
        matched = m.changed.size();
        benchmark::DoNotOptimize(matched);
    }
    state.counters["scenes"] = static_cast<double>(oldScenes.size());
    state.counters["changed"] = static_cast<double>(matched);
}
BENCHMARK(BM_MatchCorpusEverySceneChanged)->Unit(benchmark::kMillisecond);

}  // namespace
