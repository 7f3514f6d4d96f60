// The analyze command's methodology plan: the "plan" key, the summary line and --demo-scale.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/analysis/demo_rescale.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"

namespace orvex::core {
namespace {

const std::string kDemoPath = std::string(ORVEX_TEST_DATA_DIR) + "/ledger-of-the-sea.fountain";

struct Output {
    int status = -1;
    std::string text;
};

// Runs `orvex-studio analyze <demo> <args>` and collects its standard output.
Output analyzeDemo(const std::string& args) {
    const std::string command = std::string("'") + ORVEX_BINARY + "' analyze '" + kDemoPath + "' " +
                                args + " 2>/dev/null </dev/null";
    Output output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return output;
    std::array<char, 4096> chunk{};
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
        output.text.append(chunk.data(), n);
    const int raw = pclose(pipe);
    output.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

// The plan the engines give for the demo file with the default project, as JSON.
Json expectedPlan(bool demoScale) {
    std::ifstream in(kDemoPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const FixedClock clock(1782907200000);
    Breakdown breakdown = analyse(text.str(), ScriptFormat::Fountain, "prj_cli", clock);
    if (demoScale) breakdown = rescaleDemo(breakdown);
    return planMethodology(breakdown, ProjectPreferences{}, planningContextFor(Project{}), clock);
}

TEST(AnalyzeCliPlan, JsonCarriesThePlanBesideTheBreakdown) {
    const Output run = analyzeDemo("--json");
    ASSERT_EQ(run.status, 0);
    const Json j = Json::parse(run.text);
    ASSERT_TRUE(j.contains("breakdown"));
    ASSERT_TRUE(j.contains("plan"));
    const Json& plan = j["plan"];
    EXPECT_EQ(plan["engineVersion"], "hr-2.0.0");
    EXPECT_EQ(plan["projectId"], j["breakdown"]["projectId"]);
    const Json expected = expectedPlan(false);
    EXPECT_EQ(plan["scenes"], expected["scenes"]);
    EXPECT_EQ(plan["summary"], expected["summary"]);
    EXPECT_EQ(j["breakdown"]["pageCount"], 1);
}

TEST(AnalyzeCliPlan, DemoScaleRescalesThenPlans) {
    const Output run = analyzeDemo("--json --demo-scale");
    ASSERT_EQ(run.status, 0);
    const Json j = Json::parse(run.text);
    EXPECT_EQ(j["breakdown"]["pageCount"], 55);
    EXPECT_EQ(j["breakdown"]["stats"]["estimatedPageEighthsTotal"], 440);
    EXPECT_EQ(j["breakdown"]["scenes"][4]["pageEighths"], 88);
    const Json expected = expectedPlan(true);
    EXPECT_EQ(j["plan"]["scenes"], expected["scenes"]);
    EXPECT_EQ(j["plan"]["summary"], expected["summary"]);
    EXPECT_NE(j["plan"]["summary"], expectedPlan(false)["summary"]);
}

TEST(AnalyzeCliPlan, HumanSummaryEndsWithThePlanHeadline) {
    const Output run = analyzeDemo("--demo-scale");
    ASSERT_EQ(run.status, 0);
    const std::string headline = expectedPlan(true)["summary"]["headline"];
    EXPECT_NE(run.text.find("Pages: 55 (440 eighths)\n"), std::string::npos) << run.text;
    EXPECT_NE(run.text.find("Methodology: " + headline + "\n"), std::string::npos) << run.text;
}

}  // namespace
}  // namespace orvex::core
