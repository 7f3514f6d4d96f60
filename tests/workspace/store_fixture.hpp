#pragma once
// A project store over in-memory storage, a hand-driven timer, a settable clock and a scripted
// random source.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "workspace/project_store.hpp"

namespace orvex::workspace::testing {

class SettableClock final : public core::Clock {
  public:
    std::int64_t nowMs() const override { return ms; }
    std::int64_t ms = 1782907200000;  // 2026-07-01T12:00:00.000Z
};

class CountingRandom final : public core::Random {
  public:
    double next() override { return (n++ % 36) / 36.0; }
    int n = 0;
};

// Runs scheduled tasks only when asked.
class ManualScheduler final : public Scheduler {
  public:
    void after(std::int64_t, std::function<void()> task) override {
        tasks.push_back(std::move(task));
    }
    void runDue() {
        auto due = std::move(tasks);
        tasks.clear();
        for (auto& task : due) task();
    }
    std::vector<std::function<void()>> tasks;
};

inline std::string demoScript() {
    std::ifstream in(std::string(ORVEX_TEST_DATA_DIR) + "/ledger-of-the-sea.fountain",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct StoreRig {
    SettableClock clock;
    CountingRandom random;
    InMemoryKeyValueStore memory;
    SharedUserStorage storage{memory};
    ManualScheduler scheduler;
    std::unique_ptr<ProjectStore> store = makeStore();

    std::unique_ptr<ProjectStore> makeStore() {
        return std::make_unique<ProjectStore>(clock, random, storage, &scheduler);
    }
    ProjectStore& operator*() { return *store; }
    ProjectStore* operator->() { return store.get(); }

    // The demo screenplay, loaded and run.
    void runDemo(bool scaleDemo = false) {
        store->loadScript(demoScript(), core::ScriptFormat::Fountain, std::nullopt,
                          {.autoRun = true, .scaleDemo = scaleDemo});
    }
    const PipelineResult& result() { return *store->state().result; }
    const core::Scene& scene(std::size_t i) { return result().breakdown->scenes.at(i); }
};

}  // namespace orvex::workspace::testing
