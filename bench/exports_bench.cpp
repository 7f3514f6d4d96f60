// All seven export files of the corpus screenplay, built from the project store's state as the
// Exports page asks for them (with a few cost levers applied so that every section is filled).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/corpus.hpp"
#include "workspace/project_exports.hpp"
#include "workspace/project_store.hpp"

namespace {

using namespace orvex;

class NoRandom final : public core::Random {
  public:
    double next() override { return 0.25; }
};

// The corpus run through the store with the recommended levers applied; null without corpus.
std::unique_ptr<workspace::ProjectStore> loadedStore(const core::Clock& clock, core::Random& random,
                                                     workspace::UserStorage& storage) {
    const std::string& text = bench::corpusScript();
    if (text.empty()) return nullptr;
    auto store = std::make_unique<workspace::ProjectStore>(clock, random, storage, nullptr);
    store->setProjectTitle("Big Fish");
    store->loadScript(text, core::ScriptFormat::Fountain, std::nullopt, {.autoRun = true});
    if (!store->state().result) return nullptr;
    store->applyRecommendedApproach();
    return store;
}

void BM_AllSevenExports(benchmark::State& state) {
    const core::ExportMoment moment{1797240605000, 1797240605000};
    const core::FixedClock clock(moment.utcMs);
    NoRandom random;
    workspace::InMemoryKeyValueStore memory;
    workspace::SharedUserStorage storage(memory);
    const auto store = loadedStore(clock, random, storage);
    if (!store) return state.SkipWithError("corpus screenplay not available");
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const core::ExportKind kind : core::kExportKinds) {
            const auto file = workspace::renderProjectExport(*store, kind, moment);
            bytes += file->text.size();
            benchmark::DoNotOptimize(file);
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_AllSevenExports)->Unit(benchmark::kMillisecond);

}  // namespace
