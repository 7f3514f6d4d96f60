// The planner over the demo screenplay as the parser and scene analysis read it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/analysis/demo_rescale.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"
#include "planner_expect.hpp"

namespace orvex::core {
namespace {

using M = Methodology;

// Reads the fountain file in binary mode so its bytes reach the parser unchanged, then analyses it
// under a fixed clock so every run yields the same Breakdown. An unopened file just gives empty
// text.
Breakdown parsedDemo() {
    std::ifstream in(std::string(ORVEX_TEST_DATA_DIR) + "/ledger-of-the-sea.fountain",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const FixedClock clock(1782907200000);
    return analyse(text.str(), ScriptFormat::Fountain, "prj_demo", clock);
}

// Flattens the plan into per-scene vectors in scene order, so a single comparison checks all nine
// scenes and a failure prints the whole sequence.
std::vector<M> recommendations(const MethodologyPlan& plan) {
    std::vector<M> out;
    for (const auto& p : plan.scenes) out.push_back(p.recommended);
    return out;
}

std::vector<std::string> bands(const MethodologyPlan& plan) {
    std::vector<std::string> out;
    for (const auto& p : plan.scenes) out.push_back(p.decisiveness);
    return out;
}

// Built from a default Project, matching the defaultContext that the hand-built planner tests use.
const PlanningContext kContext = planningContextFor(Project{});
const FixedClock kClock(1782907200000);

TEST(PlannerDemo, ParsedDeckSceneMatchesTheHandDerivedFigures) {
    const Breakdown demo = parsedDemo();
    ASSERT_EQ(demo.scenes.size(), 9u);
    // Index 1 is the second scene, the night trawler deck. Its raw scores equal those of the
    // hand-built deck scene, which shows that parsing and analysis feed the planner the same
    // inputs.
    const Scene& deck = demo.scenes[1];
    const auto planned = planScene(deck, demo, ProjectPreferences{}, kContext);
    EXPECT_EQ(planned.scoring.raw, (PerMethodology<int>{63, 31, 79, 12}));
    expectChoice(planned.plan, M::Hybrid, M::Practical, 16, "clear", 0.97);
}

TEST(PlannerDemo, UnscaledDemoPlansOnePageOfWork) {
    const auto plan = planMethodology(parsedDemo(), {}, kContext, kClock);
    EXPECT_EQ(plan.projectId, "prj_demo");
    EXPECT_EQ(recommendations(plan),
              (std::vector<M>{M::Practical, M::Hybrid, M::Practical, M::Practical, M::Practical,
                              M::Volume, M::Volume, M::Hybrid, M::Practical}));
    // Four coin-flips, three clears and two decisives across the nine scenes.
    EXPECT_EQ(bands(plan),
              (std::vector<std::string>{"coin-flip", "clear", "clear", "decisive", "decisive",
                                        "coin-flip", "coin-flip", "coin-flip", "clear"}));
    EXPECT_EQ(plan.summary.practicalShootDays, 1);
    EXPECT_EQ(plan.summary.volumeShootDays, 1);
    EXPECT_EQ(plan.summary.scheduleCompressionDays, 0);
    EXPECT_EQ(plan.summary.ueEnvironmentsNeeded, 4);
}

TEST(PlannerDemo, ScaledDemoGivesTheFeatureLengthPlan) {
    const Breakdown scaled = rescaleDemo(parsedDemo());
    // 440 eighths is 55 pages at eight eighths per page.
    EXPECT_EQ(scaled.stats.estimatedPageEighthsTotal, 440);
    EXPECT_EQ(scaled.pageCount, 55);

    expectScaledDemoPlan(planMethodology(scaled, {}, kContext, kClock));
}

}  // namespace
}  // namespace orvex::core
