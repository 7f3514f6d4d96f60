// Which runs are demo runs (the nine-scene demo stretched to feature length): "Load demo", or the
// demo's own text under any file name; never a real script, whatever its name or words.
#include <gtest/gtest.h>

#include "../../workspace/store_fixture.hpp"
#include "bridge/project/project_workspace.hpp"

namespace orvex::bridge {
namespace {

// Builds a project store with the project workspace registered on its own command table. `call`
// sends one `project_call` and fails on any refused action, and `scaled` reads whether the store's
// last run was stretched.
struct Rig {
    workspace::testing::StoreRig store;
    PushChannel push;
    CommandTable table;
    Rig() { registerProjectWorkspace(table, *store, push); }
    void call(const std::string& action, Json args) {
        const Outcome out =
            table.dispatch("project_call", {{"action", action}, {"args", std::move(args)}});
        // A fatal assertion in this helper returns only from `call`, so the test body goes on
        // after a refused action.
        ASSERT_TRUE(out.ok) << out.error;
    }
    bool scaled() { return store->lastRunScaled(); }
};

// Puts '\r' before every '\n', so "a\nb" becomes "a\r\nb"; the demo text in this form must still
// count as the demo.
std::string withCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// A short real script that is not the demo. Its cases expect no stretching whatever the file name.
const std::string kRealScript =
    "Title: Ledger\n\nEXT. THE CASTELLAN WRECK - DAY\n\nMIRA VOSS dives.\n\nMIRA\nThe "
    "ledger.\n\nINT. HOLD - NIGHT\n\nDark water.\n";

TEST(DemoRun, OnlyTheDemoTextOrLoadDemo) {
    const std::string demo = workspace::testing::demoScript();
    // The last case drops the demo's final six characters and appends "paid!\n". Even under the
    // demo's own file name, a changed text is not a demo run.
    const struct {
        const char* name;
        std::string text;
        const char* fileName;
        bool demoRun;
    } cases[] = {
        {"a real script called ledger-final", kRealScript, "ledger-final.fountain", false},
        {"a real script naming the demo's ship and hero", kRealScript, "script.fountain", false},
        {"the demo text under another name", demo, "draft-3.fountain", true},
        {"the demo text with CR LF line ends", withCrLf(demo), "x.txt", true},
        {"the demo text with one word changed", demo.substr(0, demo.size() - 6) + "paid!\n",
         "ledger-of-the-sea.fountain", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig per case, so no earlier load decides this case's result.
        Rig rig;
        rig.call("loadScript", {{"text", c.text},
                                {"format", "fountain"},
                                {"fileName", c.fileName},
                                {"options", {{"autoRun", true}}}});
        EXPECT_EQ(rig.scaled(), c.demoRun);
        // Checked again after an explicit rerun: the choice made at load time must hold for later
        // runs too.
        rig.call("runAnalysis", Json::object());
        EXPECT_EQ(rig.scaled(), c.demoRun);
    }
}

TEST(DemoRun, LoadDemoSetsTitleTextAndEstimate) {
    Rig rig;
    // `loadDemo` takes no arguments. Title, file name, text and page length all come from the
    // demo.
    rig.call("loadDemo", Json::object());
    const auto& s = rig.store->state();
    EXPECT_TRUE(rig.scaled());
    EXPECT_EQ(s.project.title, "The Ledger of the Sea");
    EXPECT_EQ(s.fileName, "ledger-of-the-sea.fountain");
    EXPECT_EQ(s.scriptText, workspace::testing::demoScript());
    EXPECT_EQ(s.project.pageLength, core::PageLength::Estimate);
    // The demo's stretched figures: 9 scenes of 10 eighths, × 44.
    EXPECT_EQ(s.result->breakdown->pageCount, 55);
}

}  // namespace
}  // namespace orvex::bridge
