// The project store on the corpus screenplay: a full run, the re-plan after one shot edit, the
// same edit through the bridge up to the reply text the shell sends to the page, and the press
// kit generated from the store's records.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/corpus.hpp"
#include "bridge/project/project_workspace.hpp"
#include "core/kits/kit_generator.hpp"
#include "host/kits/kit_pdf.hpp"
#include "workspace/project_store.hpp"

namespace {

using namespace orvex;

struct Rig {
    core::FixedClock clock{1781870400000};
    struct HalfRandom final : core::Random {
        double next() override { return 0.5; }
    } random;
    workspace::InMemoryKeyValueStore memory;
    workspace::SharedUserStorage storage{memory};
    workspace::ProjectStore store{clock, random, storage, nullptr};

    bool load() {
        const std::string& text = bench::corpusScript();
        if (text.empty()) return false;
        store.loadScript(text, core::ScriptFormat::Fountain, std::nullopt, {.autoRun = true});
        return store.state().result != nullptr;
    }
    const core::Shot& firstShot() const {
        return store.state().result->breakdown->scenes.front().suggestedShots.front();
    }
};

void BM_StoreFullRun(benchmark::State& state) {
    Rig rig;
    if (!rig.load()) return state.SkipWithError("corpus screenplay not available");
    for (auto _ : state) rig.store.runAnalysis(false);
    state.counters["scenes"] =
        static_cast<double>(rig.store.state().result->breakdown->scenes.size());
}
BENCHMARK(BM_StoreFullRun)->Unit(benchmark::kMillisecond);

void BM_StoreReplanAfterShotEdit(benchmark::State& state) {
    Rig rig;
    if (!rig.load()) return state.SkipWithError("corpus screenplay not available");
    const std::string shotId = rig.firstShot().id;
    int i = 0;
    for (auto _ : state) {
        rig.store.updateShot("scn_001", shotId, {{"setupMinutes", 20 + (i++ % 2)}});
    }
}
BENCHMARK(BM_StoreReplanAfterShotEdit)->Unit(benchmark::kMicrosecond);

// `changes(i)` is the i-th edit: a setup time that moves nothing else, or a move that re-prices.
void bridgeShotEdit(benchmark::State& state, bridge::Json (*changes)(int)) {
    Rig rig;
    if (!rig.load()) return state.SkipWithError("corpus screenplay not available");
    bridge::PushChannel push;
    bridge::CommandTable table;
    bridge::registerProjectWorkspace(table, rig.store, push);
    const std::string shotId = rig.firstShot().id;
    auto since = table.dispatch("project_state", nullptr).value["revision"].get<std::int64_t>();
    std::size_t replyBytes = 0;
    int i = 0;
    for (auto _ : state) {
        const bridge::Json call{
            {"action", "updateShot"},
            {"args", {{"sceneId", "scn_001"}, {"shotId", shotId}, {"changes", changes(i++)}}},
            {"since", since}};
        const bridge::Outcome out = table.dispatch("project_call", call);
        since = out.value["revision"].get<std::int64_t>();
        replyBytes = bridge::Json{{"ok", true}, {"value", out.value}}.dump().size();
    }
    state.counters["replyBytes"] = static_cast<double>(replyBytes);
    state.counters["stateBytes"] =
        static_cast<double>(table.dispatch("project_state", nullptr).value["state"].dump().size());
}
void BM_BridgeShotEdit(benchmark::State& state) {
    bridgeShotEdit(state, [](int i) { return bridge::Json{{"setupMinutes", 20 + (i % 2)}}; });
}
BENCHMARK(BM_BridgeShotEdit)->Unit(benchmark::kMillisecond);

void BM_BridgeShotMoveEdit(benchmark::State& state) {
    bridgeShotEdit(state, [](int i) {
        return bridge::Json{{"move", i % 2 ? "handheld" : "dolly"}};
    });
}
BENCHMARK(BM_BridgeShotMoveEdit)->Unit(benchmark::kMillisecond);

// Generating the press kit of the corpus screenplay with the recommended levers applied: the
// engine alone over the store's records, and the store's "generateKit" action through the
// command table as the page calls it (context, kit and reply text).
void BM_KitPressCorpus(benchmark::State& state) {
    Rig rig;
    if (!rig.load()) return state.SkipWithError("corpus screenplay not available");
    rig.store.applyRecommendedApproach();
    const core::KitContext context = bridge::kitContextOf(rig.store);
    for (auto _ : state) {
        benchmark::DoNotOptimize(core::generateKit(core::KitKind::Press, context, rig.clock));
    }
    state.counters["scenes"] =
        static_cast<double>(rig.store.state().result->breakdown->scenes.size());
}
BENCHMARK(BM_KitPressCorpus)->Unit(benchmark::kMillisecond);

// The press kit of the corpus screenplay generated and drawn as both PDFs, as one export of
// each layout after a generation costs.
void BM_KitPressCorpusWithBothPdfs(benchmark::State& state) {
    Rig rig;
    if (!rig.load()) return state.SkipWithError("corpus screenplay not available");
    rig.store.applyRecommendedApproach();
    const core::KitContext context = bridge::kitContextOf(rig.store);
    for (auto _ : state) {
        const core::Kit kit = core::generateKit(core::KitKind::Press, context, rig.clock);
        benchmark::DoNotOptimize(host::renderKitDocumentPdf(kit).data());
        benchmark::DoNotOptimize(host::renderKitPresentationPdf(kit).data());
    }
}
BENCHMARK(BM_KitPressCorpusWithBothPdfs)->Unit(benchmark::kMillisecond);

void BM_KitPressCorpusThroughStore(benchmark::State& state) {
    Rig rig;
    if (!rig.load()) return state.SkipWithError("corpus screenplay not available");
    rig.store.applyRecommendedApproach();
    bridge::PushChannel push;
    bridge::CommandTable table;
    bridge::registerProjectWorkspace(table, rig.store, push);
    // The page holds the current revision: the reply carries no state, only the kit.
    const auto since = table.dispatch("project_state", nullptr).value["revision"];
    const bridge::Json request{
        {"action", "generateKit"}, {"args", {{"kind", "press"}}}, {"since", since}};
    for (auto _ : state) {
        const bridge::Outcome out = table.dispatch("project_call", request);
        if (!out.ok) return state.SkipWithError(out.error.c_str());
        benchmark::DoNotOptimize(out.value.dump());
    }
}
BENCHMARK(BM_KitPressCorpusThroughStore)->Unit(benchmark::kMillisecond);

}  // namespace
