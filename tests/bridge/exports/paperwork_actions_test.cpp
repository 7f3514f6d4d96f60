// The project workspace's element and paperwork actions: the producer's element edits through the
// bridge, the scene's own text, and each paperwork file (CSV as text, PDF as base64 bytes).
#include <gtest/gtest.h>

#include <algorithm>

#include "../../workspace/store_fixture.hpp"
#include "bridge/common/base64.hpp"
#include "bridge/project/project_workspace.hpp"

namespace orvex::bridge {
namespace {

// Wraps every workspace action in the single "project_call" command, so each test reaches the
// store's actions through the same dispatch path. Args default to an empty object for actions that
// take none.
Outcome call(const CommandTable& table, const std::string& action, Json args = Json::object()) {
    return table.dispatch("project_call", {{"action", action}, {"args", std::move(args)}});
}

class PaperworkActions : public ::testing::Test {
  protected:
    // The table is empty until registerProjectWorkspace adds "project_call", so registration must
    // come before any call. The title set here starts every file name checked later, with its
    // punctuation gone ("Sea & Sky" becomes "Sea_Sky").
    void SetUp() override {
        registerProjectWorkspace(table, *store, push);
        store->setProjectTitle("Sea & Sky");
    }
    // Loads the demo screenplay as Fountain with autoRun, so the pipeline runs and a result
    // exists. An ASSERT inside this void helper only returns from the helper, not from the calling
    // test.
    void runDemo() {
        ASSERT_TRUE(call(table, "loadScript",
                         {{"text", workspace::testing::demoScript()},
                          {"format", "fountain"},
                          {"options", {{"autoRun", true}}}})
                        .ok);
    }
    workspace::testing::StoreRig store;
    PushChannel push;
    CommandTable table;
};

TEST_F(PaperworkActions, RenderEachKindAfterARun) {
    // Before any run there is no result, so every export is refused with the exact prompt checked
    // below.
    const Outcome before = call(table, "renderPaperwork", {{"kind", "cast-list-csv"}});
    EXPECT_FALSE(before.ok);
    EXPECT_EQ(before.error, "Run the full pipeline before exporting.");
    runDemo();
    // "call-sheet" is not an accepted kind, so it fails even after a run.
    EXPECT_FALSE(call(table, "renderPaperwork", {{"kind", "call-sheet"}}).ok);
    // Pairs each paperwork kind with the piece its file name must carry right after the title. The
    // suffix decides the check below: ".pdf" files arrive as base64 in "data", the rest as CSV
    // text in "text".
    const std::pair<const char*, const char*> kinds[] = {
        {"breakdown-sheets", "_Breakdown_Sheets_"},
        {"shot-list-csv", "_Shot_List_"},
        {"shot-list-pdf", "_Shot_List_"},
        {"one-liner-csv", "_One_Liner_"},
        {"one-liner-pdf", "_One_Liner_"},
        {"cast-list-csv", "_Cast_List_"},
        {"stripboard-pdf", "_Stripboard_"},
        {"day-out-of-days-csv", "_Day_Out_of_Days_"},
        {"day-out-of-days-pdf", "_Day_Out_of_Days_"},
        {"shooting-days-csv", "_Shooting_Days_"}};
    for (const auto& [kind, part] : kinds) {
        SCOPED_TRACE(kind);
        const Outcome file = call(table, "renderPaperwork", {{"kind", kind}});
        ASSERT_TRUE(file.ok) << file.error;
        const Json& value = file.value["value"];
        const std::string name = value["fileName"];
        EXPECT_TRUE(name.starts_with(std::string("Sea_Sky") + part)) << name;
        // The size check comes first so that the five-byte slice compared with the "%PDF-" header
        // stays inside the decoded buffer.
        if (name.ends_with(".pdf")) {
            const Base64Result pdf = decodeBase64(value["data"].get<std::string>());
            ASSERT_EQ(pdf.problem, "");
            ASSERT_GT(pdf.bytes.size(), 5u);
            EXPECT_EQ(std::string(pdf.bytes.begin(), pdf.bytes.begin() + 5), "%PDF-");
        } else {
            EXPECT_TRUE(name.ends_with(".csv")) << name;
            EXPECT_FALSE(value["text"].get<std::string>().empty());
        }
    }
}

// The schedule's files print the stripboard as the producer left it: a strip she moved to the end
// of the board is alone on the last day.
TEST_F(PaperworkActions, ScheduleFilesPrintTheProducersEditedStripboard) {
    runDemo();
    const auto schedule = store->state().schedule;
    ASSERT_TRUE(schedule && schedule->days.size() >= 2);
    const std::string sceneId = schedule->days.front().sceneIds.front();
    const auto& scenes = store->state().result->breakdown->scenes;
    const auto scene = std::find_if(scenes.begin(), scenes.end(),
                                    [&](const core::Scene& s) { return s.id == sceneId; });
    ASSERT_NE(scene, scenes.end());
    // One past the current day count: with 4 days the request names day 5. The strip is then
    // expected alone on the final day of the board.
    const int lastDay = static_cast<int>(schedule->days.size()) + 1;
    ASSERT_TRUE(
        call(table, "moveScheduleStrip", {{"sceneId", sceneId}, {"day", lastDay}, {"position", 0}})
            .ok);
    const Outcome file = call(table, "renderPaperwork", {{"kind", "shooting-days-csv"}});
    ASSERT_TRUE(file.ok) << file.error;
    const std::string text = file.value["value"]["text"];
    // Finds where the last row starts. Searching back from size-3 skips the trailing CRLF, so the
    // match is the break before the final row, and +2 steps past it. Example: "a\r\nb\r\n" has
    // size 6; rfind from 3 finds 1, so the last row starts at 3.
    const std::size_t lastRow = text.rfind("\r\n", text.size() - 3) + 2;
    // The day count is read again after the move, because the move can change it.
    const std::string days = std::to_string(store->state().schedule->days.size());
    EXPECT_TRUE(text.substr(lastRow).starts_with(days + ",")) << text;
    // Finds the third column of the last row by skipping two commas from the row start; the cell
    // runs to the next comma. Example: row "5,x,12,y" gives the cell "12".
    const std::size_t scenesCell = text.find(',', text.find(',', lastRow) + 1) + 1;
    // Alone on the last day: the whole scene, or the last of its parts.
    const std::string cell = text.substr(scenesCell, text.find(',', scenesCell) - scenesCell);
    const std::string number = std::to_string(scene->index);
    EXPECT_TRUE(cell == number || cell.starts_with(number + " pt ")) << text;
}

TEST_F(PaperworkActions, ElementEditsSceneTextAndTheProjectList) {
    runDemo();
    // Adds a prop to scn_002. The next call uses "hats", which is not a category the workspace
    // accepts, so it must fail.
    ASSERT_TRUE(
        call(table, "addElement", {{"sceneId", "scn_002"}, {"category", "props"}, {"name", "Rope"}})
            .ok);
    EXPECT_FALSE(
        call(table, "addElement", {{"sceneId", "scn_002"}, {"category", "hats"}, {"name", "x"}})
            .ok);
    // Renames and recategorises the element in one change. The change after it gives "from" as a
    // bare string and "to" without a category, and is refused.
    ASSERT_TRUE(call(table, "changeElement",
                     {{"sceneId", "scn_002"},
                      {"from", {{"category", "props"}, {"name", "Rope"}}},
                      {"to", {{"category", "special-equipment"}, {"name", "Safety rope"}}}})
                    .ok);
    EXPECT_FALSE(call(table, "changeElement",
                      {{"sceneId", "scn_002"}, {"from", "Rope"}, {"to", {{"name", "x"}}}})
                     .ok);
    // The project list reports each element with the numbers of the scenes it appears in; scn_002
    // shows up as scene 2.
    const Outcome list = call(table, "projectElements");
    ASSERT_TRUE(list.ok) << list.error;
    // Scans the whole list, so the check does not depend on the list's order.
    bool found = false;
    for (const Json& e : list.value["value"])
        found = found || (e["name"] == "Safety rope" && e["category"] == "special-equipment" &&
                          e["scenes"] == Json::array({2}));
    EXPECT_TRUE(found);
    // The remove names the element in lower case ("safety rope") and still matches it. After add,
    // change and remove, the store holds no element edits.
    ASSERT_TRUE(
        call(table, "removeElement",
             {{"sceneId", "scn_002"}, {"category", "special-equipment"}, {"name", "safety rope"}})
            .ok);
    EXPECT_TRUE(store->elementEdits().empty());

    // The scene's own text comes back as typed blocks, the first of which is the scene heading.
    const Outcome script = call(table, "sceneScript", {{"sceneId", "scn_002"}});
    ASSERT_TRUE(script.ok) << script.error;
    EXPECT_EQ(script.value["value"][0]["type"], "scene-heading");
    const Outcome categories = call(table, "elementCategories");
    ASSERT_TRUE(categories.ok);
    EXPECT_EQ(categories.value["value"].size(), 15u);
    EXPECT_EQ(categories.value["value"][0],
              Json({{"category", "cast"}, {"label", "Cast"}, {"colour", "#d93a3a"}}));
}

}  // namespace
}  // namespace orvex::bridge
