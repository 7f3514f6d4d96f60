// The analyze command's dual budget: the "budget" key and the summary's budget line.
#include <gtest/gtest.h>

#include <string>

#include "core/common/json.hpp"
#include "demo_cli_run.hpp"

namespace orvex::core {
namespace {

// Totals of the demo with the default project, priced by hand (see the budget engine's tests).
TEST(AnalyzeCliBudget, JsonCarriesTheBudgetAfterThePlan) {
    for (const bool scaled : {false, true}) {
        SCOPED_TRACE(scaled ? "scaled demo" : "demo");
        const Output run = analyzeDemo(scaled ? std::vector<std::string>{"--json", "--demo-scale"}
                                              : std::vector<std::string>{"--json"});
        ASSERT_EQ(run.status, 0);
        const Json j = Json::parse(run.text);
        std::vector<std::string> keys;
        for (const auto& [key, value] : j.items()) keys.push_back(key);
        ASSERT_EQ(keys, (std::vector<std::string>{"pageLength", "breakdown", "plan", "budget",
                                                  "stages", "strategy", "schedule", "previz"}));
        EXPECT_EQ(j["pageLength"], "estimate");  // the demo's own text
        const Json& budget = j["budget"];
        EXPECT_EQ(budget["engineVersion"], "be-1.3.0");
        EXPECT_EQ(budget["rateCardVersion"], "RC-2026.07");
        EXPECT_EQ(budget["projectId"], j["breakdown"]["projectId"]);
        EXPECT_EQ(budget["lineItems"][0]["id"], "bli_1");
        EXPECT_EQ(budget["departments"].size(), 23u);  // every department has money here
        const Json expectedTotals =
            scaled ? Json::parse(R"({"traditional":1167059,"hybrid":1144242,"savings":22817,)"
                                 R"("savingsPct":2})")
                   : Json::parse(R"({"traditional":517260,"hybrid":577766,"savings":-60506,)"
                                 R"("savingsPct":-11.7})");
        EXPECT_EQ(budget["totals"], expectedTotals);
    }
}

// The previz of the first scene, mocked on the first stage of the shortlist that qualifies.
TEST(AnalyzeCliBudget, JsonCarriesThePrevizOfTheFirstSceneOnTheFirstQualifyingStage) {
    const Output run = analyzeDemo({"--json", "--demo-scale"});
    ASSERT_EQ(run.status, 0);
    const Json j = Json::parse(run.text);
    const Json& previz = j["previz"];
    ASSERT_TRUE(previz.is_object());
    EXPECT_EQ(previz["sceneId"], j["breakdown"]["scenes"][0]["id"]);
    EXPECT_EQ(previz["projectId"], j["breakdown"]["projectId"]);
    std::string stage;
    for (const Json& match : j["stages"]) {
        if (match["disqualified"].get<bool>()) continue;
        stage = match["option"]["id"].get<std::string>();
        break;
    }
    ASSERT_FALSE(stage.empty());
    // The first scene is practical: the mock is off but still names the stage it would use.
    EXPECT_EQ(previz["volumeMock"]["stageId"], stage);
    EXPECT_EQ(previz["cameras"].size(), j["breakdown"]["scenes"][0]["suggestedShots"].size());
}

TEST(AnalyzeCliBudget, SummaryShowsBothTotalsAndTheSavings) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--demo-scale"},
         "Budget: traditional $1,167,059 · hybrid $1,144,242 · savings $22,817 (2.0%)\n"},
        // The plain demo's hybrid costs more: the savings are negative.
        {{}, "Budget: traditional $517,260 · hybrid $577,766 · savings −$60,506 (-11.7%)\n"},
    };
    for (const auto& [args, line] : cases) {
        const Output run = analyzeDemo(args);
        ASSERT_EQ(run.status, 0) << args.size();
        EXPECT_NE(run.text.find(line), std::string::npos) << run.text;
    }
}

}  // namespace
}  // namespace orvex::core
