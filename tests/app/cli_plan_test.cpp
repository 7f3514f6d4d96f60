// The analyze command's methodology plan: the "plan" key, the summary line and --demo-scale.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/analysis/demo_rescale.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"
#include "demo_cli_run.hpp"

namespace orvex::core {
namespace {

// The plan the engines give for the demo file with the default project, as JSON.
Json expectedPlan(bool demoScale) {
    // The demo file is read in binary mode so the engines see its bytes exactly as stored, line
    // endings included.
    std::ifstream in(kDemoPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A fixed clock pins any time the engines read, so repeated calls here give the same plan. The
    // tests compare only the scenes and the summary, not the whole plan.
    const FixedClock clock(1782907200000);
    Breakdown breakdown = analyse(text.str(), ScriptFormat::Fountain, "prj_cli", clock);
    // The breakdown is rescaled first and the plan is built from the rescaled result. The
    // --demo-scale test below checks that this order gives a summary that differs from the
    // unscaled one.
    if (demoScale) breakdown = rescaleDemo(breakdown);
    return planMethodology(breakdown, ProjectPreferences{}, planningContextFor(Project{}), clock);
}

TEST(AnalyzeCliPlan, JsonCarriesThePlanBesideTheBreakdown) {
    const Output run = analyzeDemo({"--json"});
    ASSERT_EQ(run.status, 0);
    const Json j = Json::parse(run.text);
    ASSERT_TRUE(j.contains("breakdown"));
    ASSERT_TRUE(j.contains("plan"));
    const Json& plan = j["plan"];
    EXPECT_EQ(plan["engineVersion"], "hr-2.0.0");
    // The plan must name the same project as the breakdown it was built from.
    EXPECT_EQ(plan["projectId"], j["breakdown"]["projectId"]);
    const Json expected = expectedPlan(false);
    EXPECT_EQ(plan["scenes"], expected["scenes"]);
    EXPECT_EQ(plan["summary"], expected["summary"]);
    // Without --demo-scale the demo stays at one page, against the 55 pages checked in the next
    // test.
    EXPECT_EQ(j["breakdown"]["pageCount"], 1);
}

TEST(AnalyzeCliPlan, DemoScaleRescalesThenPlans) {
    const Output run = analyzeDemo({"--json", "--demo-scale"});
    ASSERT_EQ(run.status, 0);
    const Json j = Json::parse(run.text);
    // 55 pages at eight eighths each give the 440 eighths total checked next.
    EXPECT_EQ(j["breakdown"]["pageCount"], 55);
    EXPECT_EQ(j["breakdown"]["stats"]["estimatedPageEighthsTotal"], 440);
    EXPECT_EQ(j["breakdown"]["scenes"][4]["pageEighths"], 88);
    const Json expected = expectedPlan(true);
    EXPECT_EQ(j["plan"]["scenes"], expected["scenes"]);
    EXPECT_EQ(j["plan"]["summary"], expected["summary"]);
    // If the flag were ignored, the two summaries would be equal and this check would fail.
    EXPECT_NE(j["plan"]["summary"], expectedPlan(false)["summary"]);

    const Json& summary = j["plan"]["summary"];
    EXPECT_EQ(summary["counts"],
              Json::parse(R"({"PRACTICAL":5,"VOLUME":2,"HYBRID":2,"AI_ASSIST":0})"));
    EXPECT_EQ(summary["practicalShootDays"], 9);
    EXPECT_EQ(summary["volumeShootDays"], 5);
    EXPECT_EQ(summary["scheduleCompressionDays"], 1);
    EXPECT_EQ(summary["ueEnvironmentsNeeded"], 4);
    EXPECT_NE(summary["headline"].get<std::string>().find(
                  "4 scene(s) are close/coin-flip calls flagged for director review. "),
              std::string::npos);
    EXPECT_EQ(summary["incentiveNote"],
              "Volume slate is incentive-aligned: GA/LA-style entertainment credits qualify VP "
              "stage spend and VAD labor performed in-state (us-south). Book the stage there and "
              "the wall days rebate.");
}

TEST(AnalyzeCliPlan, HumanSummaryEndsWithThePlanHeadline) {
    const Output run = analyzeDemo({"--demo-scale"});
    ASSERT_EQ(run.status, 0);
    // The headline comes from the same engine path, so the human output must carry it word for
    // word.
    const std::string headline = expectedPlan(true)["summary"]["headline"];
    // The human summary prints the page count with its eighths in brackets. The methodology
    // headline follows on its own line.
    EXPECT_NE(run.text.find("Pages: 55 (440 eighths)\n"), std::string::npos) << run.text;
    EXPECT_NE(run.text.find("Methodology: " + headline + "\n"), std::string::npos) << run.text;
}

}  // namespace
}  // namespace orvex::core
