// Stage ranking and strategy over real pipeline runs: the demo screenplay (plain and stretched to
// feature length), the corpus screenplay, an empty script and a zero budget. Whatever the input,
// both records serialise without NaN or Infinity and keep their ranking rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/analysis/demo_rescale.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"
#include "core/common/money.hpp"
#include "core/economics/stage_matching.hpp"
#include "core/economics/strategy.hpp"

namespace orvex::core {
namespace {

const FixedClock kClock(1782907200000);  // 2026-07-01T12:00:00Z

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct PipelineRun {
    Project project;
    Budget budget;
    StageRequirements requirements;
    std::vector<StageMatch> stages;
    Strategy strategy;
};

PipelineRun runText(const std::string& text, bool demoScale,
                    std::optional<std::int64_t> budgetCeiling = std::nullopt) {
    PipelineRun run;
    run.project.id = "prj_pipeline";
    if (budgetCeiling) run.project.budgetCeiling = *budgetCeiling;
    Breakdown breakdown = analyse(text, ScriptFormat::Fountain, run.project.id, kClock);
    if (demoScale) breakdown = rescaleDemo(breakdown);
    const MethodologyPlan plan = planMethodology(breakdown, run.project.preferences,
                                                 planningContextFor(run.project), kClock);
    run.budget = buildBudget(breakdown, plan, kRateCard, run.project, kClock);
    run.requirements =
        deriveStageRequirements(breakdown, plan, run.budget, {stageRegionsFor(run.project)});
    run.stages = rankStages(run.requirements, stageCatalog(), kClock);
    run.strategy = buildStrategy(run.project, run.budget, kClock);
    return run;
}

// Every number finite; null only where the equity multiple has no value; no text that printed a
// non-finite number.
void expectFiniteJson(const Json& j, const std::string& path) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if (key == "equityMultiple" && value.is_null()) continue;
            expectFiniteJson(value, path + "." + key);
        }
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) {
            expectFiniteJson(j[i], path + "[" + std::to_string(i) + "]");
        }
    } else if (j.is_number_float()) {
        EXPECT_TRUE(std::isfinite(j.get<double>())) << path;
    } else if (j.is_string()) {
        const auto text = j.get<std::string>();
        EXPECT_EQ(text.find("NaN"), std::string::npos) << path << ": " << text;
        EXPECT_EQ(text.find("Infinity"), std::string::npos) << path << ": " << text;
    } else {
        EXPECT_FALSE(j.is_null()) << path;
    }
}

void expectSoundRun(const PipelineRun& run) {
    expectFiniteJson(Json(run.stages), "stages");
    expectFiniteJson(Json(run.strategy), "strategy");
    ASSERT_EQ(run.stages.size(), stageCatalog().size());
    bool seenDisqualified = false;
    for (std::size_t i = 0; i < run.stages.size(); ++i) {
        const StageMatch& m = run.stages[i];
        EXPECT_GE(m.fitScore, 0) << m.option.id;
        EXPECT_LE(m.fitScore, m.disqualified ? 25 : 99) << m.option.id;
        EXPECT_EQ(m.disqualified, m.reasons.front().rfind("✗", 0) == 0) << m.option.id;
        if (seenDisqualified) {
            EXPECT_TRUE(m.disqualified) << m.option.id;
        }
        seenDisqualified = seenDisqualified || m.disqualified;
        // Qualifying stages the wall lines pay for come first, by score; then those over the
        // lines, smallest overrun first; then the disqualified, by score.
        const auto fits = [](const StageMatch& s) {
            return s.estTotalCost <= s.budgetedVolumeSpend;
        };
        if (i > 0 && run.stages[i - 1].disqualified == m.disqualified) {
            const StageMatch& prev = run.stages[i - 1];
            if (!m.disqualified && fits(prev) != fits(m)) {
                EXPECT_TRUE(fits(prev)) << m.option.id;
            } else if (!m.disqualified && !fits(m)) {
                EXPECT_LE(prev.estTotalCost, m.estTotalCost) << m.option.id;
            } else {
                EXPECT_GE(prev.fitScore, m.fitScore) << m.option.id;
            }
        }
    }
    EXPECT_EQ(run.strategy.budgetBand, budgetBandFor(run.budget.totals.hybrid));
    EXPECT_EQ(run.strategy.festivals.size(), 12u);
    EXPECT_EQ(run.strategy.distribution.size(), 5u);
    EXPECT_EQ(run.strategy.roi.budgetTotal, run.budget.totals.hybrid);
}

struct NamedScript {
    const char* name;
    std::string text;
    bool demoScale;
};

TEST(StagesAndStrategyPipeline, DemoScaledDemoAndEmptyScript) {
    const std::string demo =
        readFile(std::string(ORVEX_TEST_DATA_DIR) + "/ledger-of-the-sea.fountain");
    ASSERT_FALSE(demo.empty());
    const NamedScript scripts[] = {
        {"demo", demo, false}, {"scaled demo", demo, true}, {"empty", "", false}};
    for (const NamedScript& s : scripts) {
        SCOPED_TRACE(s.name);
        expectSoundRun(runText(s.text, s.demoScale));
    }
}

// The demo plans two scenes on the volume and two as hybrids, so stages qualify; an empty script
// plans none: every stage fails on its minimum against 0 total volume days.
TEST(StagesAndStrategyPipeline, EmptyScriptDisqualifiesEveryStageOnItsMinimum) {
    const PipelineRun empty = runText("", false);
    EXPECT_EQ(empty.requirements.volumeShootDays + empty.requirements.prepDays, 0);
    for (const StageMatch& m : empty.stages) {
        EXPECT_TRUE(m.disqualified) << m.option.id;
        const std::string minimum = "✗ " + std::to_string(m.option.minDays) +
                                    "-day minimum exceeds the plan's 0 total volume days.";
        EXPECT_NE(std::find(m.reasons.begin(), m.reasons.end(), minimum), m.reasons.end())
            << m.option.id;
    }
    const PipelineRun demo =
        runText(readFile(std::string(ORVEX_TEST_DATA_DIR) + "/ledger-of-the-sea.fountain"), false);
    EXPECT_GT(demo.requirements.volumeShootDays, 0);
    EXPECT_FALSE(demo.stages.front().disqualified);
}

// Every match carries its projected spend against the budget's wall lines. The top stage is a
// qualifying one those lines can pay for when there is one, else the qualifying stage with the
// smallest overrun.
void expectRankedAgainstTheBudget(const PipelineRun& run) {
    const std::int64_t lines = volumeStageLinesTotal(run.budget);
    ASSERT_GT(lines, 0);
    const StageMatch* cheapest = nullptr;
    bool anyFits = false;
    std::string ranking;
    for (const StageMatch& m : run.stages) {
        EXPECT_EQ(m.budgetedVolumeSpend, lines) << m.option.id;
        const std::string note = "projected " + formatMoney(static_cast<double>(m.estTotalCost)) +
                                 " vs " + formatMoney(static_cast<double>(lines)) + " budgeted";
        EXPECT_EQ(m.spendNote, note) << m.option.id;
        EXPECT_TRUE(std::any_of(m.reasons.begin(), m.reasons.end(), [&](const std::string& r) {
            return r.find(note) != std::string::npos;
        })) << m.option.id;
        if (m.disqualified) continue;
        anyFits = anyFits || m.estTotalCost <= lines;
        if (!cheapest || m.estTotalCost < cheapest->estTotalCost) cheapest = &m;
        ranking += m.option.id + " fit " + std::to_string(m.fitScore) + " " + m.spendNote + "\n";
    }
    ASSERT_NE(cheapest, nullptr);
    const StageMatch& top = run.stages.front();
    if (anyFits) {
        EXPECT_LE(top.estTotalCost, lines) << ranking;
    } else {
        EXPECT_EQ(top.option.id, cheapest->option.id) << ranking;
    }
}

// A micro-budget project prices the wall at the micro tier: the top stage is one whose projected
// spend fits that, not the biggest wall in the catalog.
TEST(StagesAndStrategyPipeline, MicroBudgetProjectRanksStagesAgainstItsWallLines) {
    const PipelineRun run = runText(
        readFile(std::string(ORVEX_TEST_DATA_DIR) + "/ledger-of-the-sea.fountain"), true, 300'000);
    expectSoundRun(run);
    expectRankedAgainstTheBudget(run);
}

// The base scenario ("solid premiere, standard territory sales") returns investors their money
// on the stretched demo.
TEST(StagesAndStrategyPipeline, BaseScenarioRecoupsOnTheStretchedDemo) {
    const PipelineRun run =
        runText(readFile(std::string(ORVEX_TEST_DATA_DIR) + "/ledger-of-the-sea.fountain"), true);
    ASSERT_EQ(run.strategy.roi.scenarios.size(), 3u);
    const RoiScenario& base = run.strategy.roi.scenarios[1];
    ASSERT_EQ(base.key, "base");
    EXPECT_GE(base.grossUltimates, run.strategy.roi.breakEvenUltimate);
    ASSERT_TRUE(base.equityMultiple.has_value());
    EXPECT_GE(*base.equityMultiple, 1.0);
}

TEST(StagesAndStrategyPipeline, CorpusScreenplay) {
    const std::string path = std::string(ORVEX_SHARED_DIR) + "/corpus/big-fish.fountain";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "corpus screenplay not available";
    const PipelineRun run = runText(readFile(path), false);
    expectSoundRun(run);
    expectRankedAgainstTheBudget(run);
}

// A budget with a zero hybrid total (and no savings) has nothing to model: no scenarios.
TEST(StagesAndStrategyPipeline, ZeroBudgetStrategy) {
    Project project;
    project.id = "prj_zero";
    const Strategy s = buildStrategy(project, Budget{}, kClock);
    expectFiniteJson(Json(s), "strategy");
    EXPECT_EQ(s.budgetBand, BudgetBand::Micro);
    EXPECT_EQ(s.marketing.totalAllocation, 0);
    EXPECT_TRUE(s.roi.scenarios.empty());
    const std::vector<StageMatch> stages =
        rankStages(deriveStageRequirements(Breakdown{}, MethodologyPlan{}, Budget{}, {}),
                   stageCatalog(), kClock);
    expectFiniteJson(Json(stages), "stages");
    for (const StageMatch& m : stages) EXPECT_TRUE(m.disqualified) << m.option.id;
}

}  // namespace
}  // namespace orvex::core
