// The project workspace's export actions: nothing to export before a run, then the file of the
// asked kind from the store's current state, levers included.
#include <gtest/gtest.h>

#include "../../workspace/store_fixture.hpp"
#include "bridge/project/project_workspace.hpp"

namespace orvex::bridge {
namespace {

// Sends one action through the workspace's single call command, wrapping the action name and its
// arguments the way project_call expects.
Outcome call(const CommandTable& table, const std::string& action, Json args) {
    return table.dispatch("project_call", {{"action", action}, {"args", std::move(args)}});
}

TEST(ExportActions, RenderTheAskedKindFromTheCurrentState) {
    workspace::testing::StoreRig store;
    PushChannel push;
    CommandTable table;
    registerProjectWorkspace(table, *store, push);

    // Before any run, a known kind fails with a text shown to the user; an unknown kind also
    // fails.
    const Outcome before = call(table, "renderExport", {{"kind", "budget-topsheet"}});
    EXPECT_FALSE(before.ok);
    EXPECT_EQ(before.error, "Run the full pipeline before exporting.");
    EXPECT_FALSE(call(table, "renderExport", {{"kind", "no-such-kind"}}).ok);

    store->setProjectTitle("Sea & Sky");
    // Loading with autoRun runs the pipeline, which the exports below need.
    ASSERT_TRUE(call(table, "loadScript",
                     {{"text", workspace::testing::demoScript()},
                      {"format", "fountain"},
                      {"options", {{"autoRun", true}}}})
                    .ok);
    const Outcome name = call(table, "exportFileName", {{"kind", "budget-topsheet"}});
    ASSERT_TRUE(name.ok) << name.error;
    const std::string fileName = name.value["value"];
    // The file name is built from the title, with "Sea & Sky" becoming Sea_Sky, followed by the
    // kind as words. What comes after the kind can change between runs, so only the two ends are
    // checked.
    EXPECT_TRUE(fileName.starts_with("Sea_Sky_Budget_Topsheet_")) << fileName;
    EXPECT_TRUE(fileName.ends_with(".csv")) << fileName;

    // Applying the recommended approach adds levers. So the topsheet must list them and end with a
    // total equal to the store's savings total. Rows end with CRLF, and a blank line separates the
    // two sections.
    store->applyRecommendedApproach();
    ASSERT_GT(store->costOptSavingsTotal(), 0);
    const Outcome topsheet = call(table, "renderExport", {{"kind", "budget-topsheet"}});
    ASSERT_TRUE(topsheet.ok) << topsheet.error;
    EXPECT_EQ(topsheet.value["value"]["fileName"], fileName);
    const std::string text = topsheet.value["value"]["text"];
    EXPECT_TRUE(text.starts_with("Department,Traditional,Hybrid,Delta,")) << text;
    EXPECT_NE(text.find("\r\n\r\nApplied lever,Category,Quality Impact,Reduction\r\n"),
              std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("\r\nTotal of applied levers,,," +
                               std::to_string(store->costOptSavingsTotal()) + "\r\n"))
        << text;

    const Outcome packet = call(table, "renderExport", {{"kind", "investor-packet"}});
    ASSERT_TRUE(packet.ok) << packet.error;
    // The title is HTML-escaped in the investor packet.
    EXPECT_NE(packet.value["value"]["text"].get<std::string>().find("<h1>Sea &amp; Sky</h1>"),
              std::string::npos);
}

}  // namespace
}  // namespace orvex::bridge
