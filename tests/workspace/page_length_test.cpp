// The project's page-length setting: typeset for new projects, the estimate for the demo and for
// projects saved before the setting existed; switching re-runs and keeps the producer's work.
#include <gtest/gtest.h>

#include "store_fixture.hpp"

namespace orvex::workspace {
namespace {

using testing::StoreRig;

// Two scenes, the first long enough that the two measures differ.
std::string realScript() {
    // A title page with Title, Author and Credit keys, then a first scene padded with 30 action
    // lines so the typeset and estimated page counts differ.
    std::string s =
        "Title: Night Shift\nAuthor: J. Writer\nCredit: Written by\n\nINT. DINER - NIGHT\n\n";
    for (int i = 0; i < 30; ++i) s += "Rain on the glass. The cook waits.\n\n";
    s += "MIRA\nCoffee.\n\nEXT. LOT - NIGHT\n\nEmpty.\n";
    return s;
}

TEST(PageLength, NewProjectsTypesetAndTheDemoKeepsTheEstimate) {
    StoreRig rig;
    // A new project starts on Typeset before any script is loaded.
    EXPECT_EQ(rig->state().project.pageLength, core::PageLength::Typeset);
    rig->loadScript(realScript(), core::ScriptFormat::Fountain, "night.fountain",
                    {.autoRun = true});
    const core::Breakdown& typeset = *rig.result().breakdown;
    EXPECT_EQ(typeset.pageLength, core::PageLength::Typeset);
    // pageCount follows the chosen measure, while pageCounts keeps both.
    EXPECT_EQ(typeset.pageCount, typeset.pageCounts.typeset);
    EXPECT_NE(typeset.pageCounts.typeset, typeset.pageCounts.estimate);

    rig.runDemo();
    // The demo switches the project to Estimate.
    EXPECT_EQ(rig->state().project.pageLength, core::PageLength::Estimate);
    EXPECT_EQ(rig.result().breakdown->pageCount, 1);
}

TEST(PageLength, SwitchingRunsAgainAndKeepsTheLedger) {
    StoreRig rig;
    rig->loadScript(realScript(), core::ScriptFormat::Fountain, "night.fountain",
                    {.autoRun = true});
    const int typesetEighths = rig.scene(0).pageEighths;
    rig->setProducerValue(core::LedgerKind::Estimate, core::Department::Camera, 12345);
    // Changing the measure re-runs the analysis: the status ends ready and the first scene's
    // eighths change, while the producer's Camera estimate stays.
    rig->setPageLength(core::PageLength::Estimate);
    const core::Breakdown& estimate = *rig.result().breakdown;
    EXPECT_EQ(estimate.pageLength, core::PageLength::Estimate);
    EXPECT_EQ(estimate.pageCount, estimate.pageCounts.estimate);
    EXPECT_NE(rig.scene(0).pageEighths, typesetEighths);
    EXPECT_EQ(rig->state().producerLedger->estimates.at(core::Department::Camera), 12345);
    EXPECT_EQ(rig->state().status, "ready");
}

TEST(PageLength, TitlePageFillsAnUntitledProject) {
    StoreRig rig;
    rig->loadScript(realScript(), core::ScriptFormat::Fountain, "night.fountain",
                    {.titleFromFileName = true});
    // With titleFromFileName, an untitled project takes its title, author and credit from the
    // title page.
    EXPECT_EQ(rig->state().project.title, "Night Shift");
    EXPECT_EQ(rig->state().project.author, "J. Writer");
    EXPECT_EQ(rig->state().project.credit, "Written by");
    rig->loadScript("INT. A - DAY\n\nB.", core::ScriptFormat::Fountain, "other.fountain",
                    {.titleFromFileName = true});
    EXPECT_EQ(rig->state().project.title, "Night Shift");  // a titled project keeps its title
    StoreRig fresh;
    fresh->loadScript("INT. A - DAY\n\nB.", core::ScriptFormat::Fountain, "My Film.v2.fdx",
                      {.titleFromFileName = true});
    // Without a title page, the file name minus its last extension becomes the title, so the dot
    // in v2 stays.
    EXPECT_EQ(fresh->state().project.title, "My Film.v2");
}

TEST(PageLength, SavedProjectsWithoutTheSettingKeepTheEstimate) {
    StoreRig rig;
    rig->loadScript(realScript(), core::ScriptFormat::Fountain, "night.fountain",
                    {.autoRun = true});
    rig->flushSave();
    // The saved record as an older version wrote it: no pageLength.
    const std::string key = scopedKey(kProjectPrefix, "", {rig->state().project.id});
    Json saved = Json::parse(*rig.memory.get(key));
    saved["project"].erase("pageLength");
    rig.memory.put(key, saved.dump());
    // A new store over the same memory loads the edited record, which now lacks pageLength and so
    // is read as Estimate.
    rig.store = rig.makeStore();
    EXPECT_EQ(core::pageLengthOf(rig->state().project), core::PageLength::Estimate);
    const core::Breakdown& restored = *rig.result().breakdown;
    EXPECT_EQ(restored.pageCount, restored.pageCounts.estimate);
}

}  // namespace
}  // namespace orvex::workspace
