#pragma once
// A project store over in-memory storage, a hand-driven timer, a settable clock and a scripted
// random source.

#include <algorithm>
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

// Runs each task when the clock has reached its time (advance() moves the clock).
class TimedScheduler final : public Scheduler {
  public:
    explicit TimedScheduler(SettableClock& clock) : clock_(clock) {}
    void after(std::int64_t delayMs, std::function<void()> task) override {
        tasks_.push_back({clock_.ms + delayMs, std::move(task)});
    }
    // Moves the clock forward by `ms`, running every task that falls due on the way, in order.
    void advance(std::int64_t ms) {
        const std::int64_t end = clock_.ms + ms;
        for (;;) {
            auto next =
                std::min_element(tasks_.begin(), tasks_.end(),
                                 [](const auto& a, const auto& b) { return a.due < b.due; });
            if (next == tasks_.end() || next->due > end) break;
            clock_.ms = std::max(clock_.ms, next->due);
            auto task = std::move(next->task);
            tasks_.erase(next);
            task();
        }
        clock_.ms = end;
    }

  private:
    struct Task {
        std::int64_t due;
        std::function<void()> task;
    };
    SettableClock& clock_;
    std::vector<Task> tasks_;
};

// Storage whose reads or writes can be made to fail, as a full disk or a read-only folder does.
class FaultyStore final : public KeyValueStore {
  public:
    std::optional<std::string> get(const std::string& key) override {
        if (failReads) throw StorageError("Reading the project folder failed: permission denied");
        return inner.get(key);
    }
    void write(const std::vector<KeyWrite>& writes) override {
        if (failWrites) throw StorageError("Saving failed: database or disk is full");
        ++writeCount;
        inner.write(writes);
    }
    InMemoryKeyValueStore inner;
    bool failReads = false;
    bool failWrites = false;
    int writeCount = 0;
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
