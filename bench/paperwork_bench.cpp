// Breakdown elements and paperwork on the corpus screenplay: the script suggestions of every
// scene (counted per category), the merge with the plan and the cast numbering, and drawing all
// breakdown sheets, the shot list and the one-liner as PDFs. Skipped without the corpus.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/corpus.hpp"
#include "core/analysis/elements.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"
#include "host/exports/paperwork_pdf.hpp"

namespace {

using namespace orvex;

const core::FixedClock kClock(1'765'000'000'000);

struct CorpusPaper {
    core::Project project;
    core::Breakdown breakdown;
    core::MethodologyPlan plan;
    std::vector<std::vector<std::string>> actionLines;  // per scene
    std::vector<std::string> knownNames;
};

const CorpusPaper& corpusPaper() {
    static const CorpusPaper paper = [] {
        CorpusPaper p;
        const std::string& text = bench::corpusScript();
        if (text.empty()) return p;
        p.project.title = "Corpus";
        p.breakdown = core::analyse(text, core::ScriptFormat::Fountain, "prj_bench", kClock);
        p.plan = core::planMethodology(p.breakdown, p.project.preferences, {}, kClock);
        core::CastNumbers numbers;
        p.breakdown = core::withPaperwork(p.breakdown, p.plan, {}, numbers);
        for (const core::Scene& s : p.breakdown.scenes) {
            std::vector<std::string> lines;
            for (const auto& e : core::sceneScriptOf(text, core::ScriptFormat::Fountain, s.index))
                if (e.type == core::ElementType::Action) lines.push_back(e.text);
            p.actionLines.push_back(std::move(lines));
        }
        for (const core::Character& c : p.breakdown.characters) p.knownNames.push_back(c.name);
        return p;
    }();
    return paper;
}

bool skipWithoutCorpus(benchmark::State& state) {
    if (!bench::corpusScript().empty()) return false;
    state.SkipWithError("corpus screenplay not available");
    return true;
}

// The suggestion engine alone, over every scene of the corpus (both readings: the second for the
// silent characters introduced in capitals); the counters are the suggested elements of each
// category.
void BM_CorpusElementSuggestions(benchmark::State& state) {
    if (skipWithoutCorpus(state)) return;
    const CorpusPaper& p = corpusPaper();
    std::vector<int> counts(core::kElementCategories.size());
    for (auto _ : state) {
        std::fill(counts.begin(), counts.end(), 0);
        const auto elements =
            core::suggestScriptElements(p.breakdown.scenes, p.actionLines, p.knownNames);
        for (const auto& scene : elements)
            for (const auto& e : scene) ++counts[static_cast<std::size_t>(e.category)];
        benchmark::DoNotOptimize(elements.data());
    }
    for (const core::ElementCategory c : core::kElementCategories)
        state.counters[std::string(core::toString(c))] = counts[static_cast<std::size_t>(c)];
}
BENCHMARK(BM_CorpusElementSuggestions)->Unit(benchmark::kMillisecond);

// The merge with the plan (shot and methodology equipment) and the cast numbering; the counters
// are the merged elements of each category.
void BM_CorpusWithPaperwork(benchmark::State& state) {
    if (skipWithoutCorpus(state)) return;
    const CorpusPaper& p = corpusPaper();
    core::Breakdown merged;
    for (auto _ : state) {
        core::CastNumbers numbers;
        merged = core::withPaperwork(p.breakdown, p.plan, {}, numbers);
        benchmark::DoNotOptimize(merged.scenes.data());
    }
    std::vector<int> counts(core::kElementCategories.size());
    for (const auto& s : merged.scenes)
        for (const auto& e : s.elements) ++counts[static_cast<std::size_t>(e.category)];
    for (const core::ElementCategory c : core::kElementCategories)
        state.counters[std::string(core::toString(c))] = counts[static_cast<std::size_t>(c)];
    state.counters["castList"] = static_cast<double>(merged.cast.size());
}
BENCHMARK(BM_CorpusWithPaperwork)->Unit(benchmark::kMillisecond);

void BM_CorpusBreakdownSheetsPdf(benchmark::State& state) {
    if (skipWithoutCorpus(state)) return;
    const CorpusPaper& p = corpusPaper();
    const core::PaperworkInputs in{&p.project, &p.breakdown, &p.plan, {}};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto pdf = host::renderBreakdownSheetsPdf(in);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["sheets"] = static_cast<double>(p.breakdown.scenes.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CorpusBreakdownSheetsPdf)->Unit(benchmark::kMillisecond);

void BM_CorpusShotListAndOneLinerPdf(benchmark::State& state) {
    if (skipWithoutCorpus(state)) return;
    const CorpusPaper& p = corpusPaper();
    const core::PaperworkInputs in{&p.project, &p.breakdown, &p.plan, {}};
    for (auto _ : state) {
        const auto shots = host::renderShotListPdf(in);
        const auto oneLiner = host::renderOneLinerPdf(in);
        benchmark::DoNotOptimize(shots.data());
        benchmark::DoNotOptimize(oneLiner.data());
    }
}
BENCHMARK(BM_CorpusShotListAndOneLinerPdf)->Unit(benchmark::kMillisecond);

}  // namespace
