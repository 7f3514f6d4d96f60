// The shooting schedule of the corpus screenplay: the optimiser's whole search (the default step
// count, as `analyze` runs it) and the greedy baseline. The counters carry the figures the
// search is judged by: shoot days, company moves and cast hold days, with the baseline's and
// the lower bound's.
#include <benchmark/benchmark.h>

#include "bench/priced_corpus.hpp"
#include "core/economics/rate_card.hpp"
#include "core/schedule/schedule.hpp"

namespace {

using namespace orvex::core;

void reportFigures(benchmark::State& state, const Schedule& s) {
    const ScheduleObjective& o = s.objective;
    state.counters["days"] = o.days;
    state.counters["moves"] = o.companyMoves;
    state.counters["holds"] = o.holdDays;
    state.counters["rests"] = s.restDays;
    state.counters["pricedDays"] = s.pricedPracticalDays + s.pricedWallDays;
    state.counters["baseDays"] = o.baseline.days;
    state.counters["baseMoves"] = o.baseline.companyMoves;
    state.counters["baseHolds"] = o.baseline.holdDays;
    state.counters["lbDays"] = o.lowerBound.days;
    state.counters["lbMoves"] = o.lowerBound.companyMoves;
}

template <class Make>
void timeCorpusSchedule(benchmark::State& state, Make make) {
    const auto& corpus = orvex::bench::pricedCorpus();
    if (!corpus) {
        state.SkipWithError("corpus screenplay not present");
        return;
    }
    const ScheduleInput input =
        scheduleInputFor(corpus->breakdown, corpus->plan, corpus->budget, kRateCard);
    Schedule schedule;
    for (auto _ : state) {
        schedule = make(input);
        benchmark::DoNotOptimize(schedule);
    }
    reportFigures(state, schedule);
}

void BM_OptimiseScheduleCorpus(benchmark::State& state) {
    timeCorpusSchedule(state, [](const ScheduleInput& in) { return optimiseSchedule(in); });
}
BENCHMARK(BM_OptimiseScheduleCorpus)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BaselineScheduleCorpus(benchmark::State& state) {
    timeCorpusSchedule(state, [](const ScheduleInput& in) { return baselineSchedule(in); });
}
BENCHMARK(BM_BaselineScheduleCorpus)->Unit(benchmark::kMillisecond);

}  // namespace
