/*
 * Checks the label commands on a table built the way the program registers them. The picker lists
 * come back in a fixed order with their labels and setup minutes, and shot summaries are one text
 * line per shot, in the order the shots were given.
 */
#include "bridge/analysis/label_commands.hpp"

#include <gtest/gtest.h>

namespace orvex::bridge {
namespace {

CommandTable labelCommands() {
    CommandTable table;
    registerLabelCommands(table);
    return table;
}

// Records a test failure without stopping the test when the command is refused, and still returns
// the outcome's value so the caller can keep checking.
Json dispatchOk(const CommandTable& table, const char* name, const Json& args) {
    const Outcome out = table.dispatch(name, args);
    EXPECT_TRUE(out.ok) << out.error;
    return out.value;
}

TEST(AnalysisLabels, ListPickerChoicesInOrderWithTheirLabels) {
    const CommandTable table = labelCommands();
    const Json labels = dispatchOk(table, "analysis_labels", Json::object());

    std::vector<std::string> methodologies;
    for (const Json& m : labels.at("methodologies")) methodologies.push_back(m.at("value"));
    EXPECT_EQ(methodologies,
              (std::vector<std::string>{"PRACTICAL", "VOLUME", "HYBRID", "AI_ASSIST"}));

    const Json& moves = labels.at("cameraMoves");
    ASSERT_EQ(moves.size(), 11u);
    EXPECT_EQ(moves.at(0).at("value"), "static");
    EXPECT_EQ(moves.at(1).at("label"), "Pan / Tilt");
    EXPECT_EQ(moves.at(1).at("setupMinutes"), 18);

    EXPECT_EQ(labels.at("environmentClasses").size(), 6u);
    EXPECT_EQ(labels.at("shotSizes").at(0).at("value"), "MASTER");
    EXPECT_EQ(labels.at("flags").back().at("label"), "GREENERY EXTERIOR");
}

TEST(AnalysisLabels, ShotSummariesFollowTheShotsInOrder) {
    const CommandTable table = labelCommands();
    const Json shot = {{"id", "sht_1"},
                       {"sceneId", "scn_1"},
                       {"code", "1A"},
                       {"size", "MEDIUM"},
                       {"move", "dolly"},
                       {"description", ""},
                       {"onCamera", Json::array()},
                       {"setupMinutes", 45},
                       {"notes", ""},
                       {"complexity", "complex"},
                       {"crowdSize", 0},
                       {"vfxNeed", "none"},
                       {"userAdded", true},
                       {"lightingPreset", "three-point"}};
    // The second shot differs only in move, setup time and complexity. Its expected line has no
    // complexity part, so a simple complexity is left out of the summary.
    Json plain = shot;
    plain["move"] = "static";
    plain["setupMinutes"] = 15;
    plain["complexity"] = "simple";
    const Json lines = dispatchOk(table, "analysis_shot_summaries", {{"shots", {shot, plain}}});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.at(0), "45 min setup \u00b7 complex complexity \u00b7 Dolly + track");
    EXPECT_EQ(lines.at(1), "15 min setup \u00b7 Sticks / fluid head");
    // A shot with only a numeric id and none of the other fields makes the whole command fail
    // rather than return a partial list.
    EXPECT_FALSE(table.dispatch("analysis_shot_summaries", {{"shots", {{{"id", 1}}}}}).ok);
}

}  // namespace
}  // namespace orvex::bridge
