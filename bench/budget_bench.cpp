// buildBudget on the corpus screenplay's plan. Parsing and planning happen once in setup; only the
// budget is timed.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/corpus.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"
#include "core/economics/budget.hpp"

namespace {

using namespace orvex::core;

// Holds the three inputs buildBudget reads, so setup can produce them together and every timed
// iteration reuses them unchanged.
struct CorpusRun {
    Project project;
    Breakdown breakdown;
    MethodologyPlan plan;
};

// The function-local static is initialised on the first call only, so parsing and planning run
// once per process however many repetitions run; without the corpus it stays empty and the
// benchmark skips.
const std::optional<CorpusRun>& corpusRun() {
    static const std::optional<CorpusRun> run = []() -> std::optional<CorpusRun> {
        const std::string& text = orvex::bench::corpusScript();
        if (text.empty()) return std::nullopt;
        const FixedClock clock(1782907200000);
        CorpusRun r;
        r.project.id = "prj_bench";
        r.breakdown = analyse(text, ScriptFormat::Fountain, r.project.id, clock);
        // The project's id is set before this call, so both analyse and planningContextFor see it.
        r.plan = planMethodology(r.breakdown, r.project.preferences, planningContextFor(r.project),
                                 clock);
        return r;
    }();
    return run;
}

void BM_BuildBudgetCorpus(benchmark::State& state) {
    const auto& run = corpusRun();
    if (!run) {
        state.SkipWithError("corpus screenplay not available");
        return;
    }
    // Same fixed time as setup, so the budget is built against the moment the plan was made at.
    const FixedClock clock(1782907200000);
    for (auto _ : state) {
        Budget budget = buildBudget(run->breakdown, run->plan, kRateCard, run->project, clock);
        benchmark::DoNotOptimize(budget);
    }
    // Taken from the setup breakdown, so it does not change between iterations.
    state.counters["scenes"] = static_cast<double>(run->breakdown.scenes.size());
}
BENCHMARK(BM_BuildBudgetCorpus)->Unit(benchmark::kMicrosecond);

}  // namespace
