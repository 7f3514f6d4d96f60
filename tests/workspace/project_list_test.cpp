// The user's project list: new, open, rename, duplicate, delete to the trash and back, the trash
// emptied after 30 days, the single project of earlier versions carried over, and a storage that
// cannot be read said rather than shown as empty.
#include <gtest/gtest.h>

#include "store_fixture.hpp"
#include "workspace/economics_storage.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {
namespace {

using testing::StoreRig;

// Drives ProjectStore through the StoreRig fixture to check the per-user project list in
// state().projects. Each project keeps its own script, result and producer ledger, and a new store
// built over the same memory restores the list and the current project. The clock is moved 1000 ms
// between steps so each change gets its own time. Deleting only stamps deletedAt, and a store
// built after kTrashKeepMs drops the entry and its keys. A legacy single record is rebuilt into
// the list, and a failed read is reported in saveError. The entry helper scans the list and
// returns nullptr when no summary has the id, so a test can assert that a project is gone.
const core::ProjectSummary* entry(const ProjectStore& store, const std::string& id) {
    for (const auto& e : store.state().projects)
        if (e.id == id) return &e;
    return nullptr;
}

TEST(ProjectList, EachProjectKeepsItsOwnScriptResultsAndLedger) {
    StoreRig rig;
    rig->setUserScope("usr_1");
    rig->reset();
    rig.runDemo(true);
    rig->setProjectTitle("The Ledger of the Sea");
    rig->setProducerValue(core::LedgerKind::Estimate, core::Department::AtlCast, 43748);
    const std::string demoId = rig->state().project.id;
    const auto demoHybrid = rig.result().budget->totals.hybrid;

    rig.clock.ms += 1000;
    const std::string feature = rig->newProject();
    EXPECT_NE(feature, demoId);
    EXPECT_EQ(rig->state().project.title, "Untitled Project");
    EXPECT_EQ(rig->state().result, nullptr);
    EXPECT_TRUE(rig->state().producerLedger->estimates.empty());
    rig->loadScript("INT. GATE - DAY\n\nShe waits.\n", core::ScriptFormat::Fountain,
                    "gate.fountain", {.autoRun = true});
    rig->setProjectTitle("Gate");
    EXPECT_NE(rig->state().producerLedger->estimates.at(core::Department::AtlCast), 43748);
    rig->flushSave();
    ASSERT_EQ(rig->state().projects.size(), 2u);
    // projects[1] is the demo: its summary keeps the hybrid total and the 55 pages of the demo
    // script while another project is open.
    EXPECT_EQ(rig->state().projects[0].id, feature);  // the latest change first
    EXPECT_EQ(rig->state().projects[1].hybridTotal, demoHybrid);
    EXPECT_EQ(rig->state().projects[1].pageCount, 55);

    rig->openProject(demoId);
    EXPECT_EQ(rig->state().project.title, "The Ledger of the Sea");
    EXPECT_EQ(rig->state().producerLedger->estimates.at(core::Department::AtlCast), 43748);
    EXPECT_EQ(rig.result().breakdown->scenes.size(), 9u);
    EXPECT_EQ(rig.result().budget->totals.hybrid, demoHybrid);

    // After a restart the list and the current project come back.
    rig.store = rig.makeStore();
    // A new store reads nothing for usr_1 until the scope is set and reset() reloads from it.
    rig->setUserScope("usr_1");
    rig->reset();
    EXPECT_EQ(rig->state().project.id, demoId);
    EXPECT_EQ(rig->state().projects.size(), 2u);
}

TEST(ProjectList, RenameDuplicateDeleteAndRestore) {
    StoreRig rig;
    rig.runDemo();
    rig->setProducerValue(core::LedgerKind::Actual, core::Department::Camera, 900);
    const std::string first = rig->state().project.id;
    rig.clock.ms += 1000;
    const std::string second = rig->newProject();

    // The title is trimmed, so "  Harbour  " is stored as "Harbour", and a title that trims to
    // nothing throws invalid_argument.
    rig->renameProject(first, "  Harbour  ");
    EXPECT_EQ(entry(*rig, first)->title, "Harbour");
    EXPECT_THROW(rig->renameProject(first, "   "), std::invalid_argument);

    rig.clock.ms += 1000;
    // The copy takes the source title plus " (copy)" along with its ledger and results, but the
    // open project stays the second one.
    const std::string copy = rig->duplicateProject(first);
    EXPECT_EQ(entry(*rig, copy)->title, "Harbour (copy)");
    EXPECT_EQ(rig->state().project.id, second);  // the copy is not opened
    rig->openProject(copy);
    EXPECT_EQ(rig->state().project.title, "Harbour (copy)");
    EXPECT_EQ(rig->state().producerLedger->actuals.at(core::Department::Camera), 900);
    EXPECT_EQ(rig.result().breakdown->scenes.size(), 9u);

    // Deleting the open project opens the latest other one.
    rig->deleteProject(copy);
    EXPECT_NE(rig->state().project.id, copy);
    ASSERT_NE(entry(*rig, copy), nullptr);
    EXPECT_TRUE(entry(*rig, copy)->deletedAt.has_value());
    // A project in the trash cannot be opened until restoreProject clears its deletedAt.
    EXPECT_THROW(rig->openProject(copy), std::invalid_argument);
    rig->restoreProject(copy);
    EXPECT_FALSE(entry(*rig, copy)->deletedAt.has_value());

    // The trash is emptied of what it held for more than 30 days, ledger keys included.
    rig->deleteProject(first);
    // One millisecond past the keep time; the purge happens when the next store is built, so first
    // is dropped and the restored copy stays.
    rig.clock.ms += kTrashKeepMs + 1;
    rig.store = rig.makeStore();
    EXPECT_EQ(entry(*rig, first), nullptr);
    EXPECT_NE(entry(*rig, copy), nullptr);
    // The keys use an empty user because this test never sets a user scope.
    EXPECT_FALSE(rig.memory.get(scopedKey(kProjectPrefix, "", {first})).has_value());
    EXPECT_FALSE(rig.memory.get(scopedKey(kProducerBudgetPrefix, "", {first})).has_value());
}

TEST(ProjectList, DeletingTheOnlyProjectStartsANewOne) {
    StoreRig rig;
    rig->setProjectTitle("Only");
    const std::string only = rig->state().project.id;
    rig.clock.ms += 1000;
    rig->deleteProject(only);
    EXPECT_NE(rig->state().project.id, only);
    EXPECT_EQ(rig->state().project.title, "Untitled Project");
    // Two entries: the deleted project stays listed in the trash beside the new one.
    EXPECT_EQ(rig->state().projects.size(), 2u);
}

TEST(ProjectList, TheSingleSavedProjectOfEarlierVersionsBecomesTheFirstOfTheList) {
    StoreRig rig;
    // A user's saved project and ledger as earlier versions kept them.
    rig->setUserScope("usr_9");
    rig->reset();
    rig.runDemo();
    rig->setProjectTitle("Old Harbour");
    rig->setProducerValue(core::LedgerKind::Estimate, core::Department::Sound, 777);
    const std::string id = rig->state().project.id;
    // The new-format record supplies the project and draft fields that are rebuilt into the
    // version 1 shape.
    const Json record =
        Json::parse(rig.memory.get(scopedKey(kProjectPrefix, "usr_9", {id})).value());
    InMemoryKeyValueStore legacy;
    Json v1 = {{"version", 1},
               {"project", record["project"]},
               {"scriptText", record["draft"]["scriptText"]},
               {"scriptFormat", record["draft"]["scriptFormat"]},
               {"fileName", nullptr},
               {"selectedSceneId", "scn_004"},
               {"selectedStageId", nullptr},
               {"previzWorkbench", Json::object()},
               {"analysed", true},
               {"scaleDemo", false},
               {"sceneEdits", Json::array()},
               {"overrides", Json::array({{{"sceneId", "scn_002"}, {"methodology", "VOLUME"}}})}};
    // The legacy record sits under one key per user with no project id.
    legacy.put("orvex-studio:project:usr_9", core::dumpCompact(v1));
    const auto ledgerKey = scopedKey(kProducerBudgetPrefix, "usr_9", {id});
    legacy.put(ledgerKey, rig.memory.get(ledgerKey).value());
    // Memory now holds only the legacy record and the ledger, so whatever the new store shows
    // comes from the migration.
    rig.memory = legacy;

    rig.store = rig.makeStore();
    rig->setUserScope("usr_9");
    rig->reset();
    const ProjectState& s = rig->state();
    EXPECT_EQ(s.project.id, id);
    EXPECT_EQ(s.project.title, "Old Harbour");
    ASSERT_EQ(s.projects.size(), 1u);
    EXPECT_EQ(s.projects[0].id, id);
    EXPECT_EQ(s.status, "ready");
    EXPECT_EQ(s.selectedSceneId, "scn_004");
    // The VOLUME override given for scn_002 in the legacy record shows on the second scene of the
    // plan.
    EXPECT_EQ(rig.result().plan->scenes[1].userOverride, core::Methodology::Volume);
    EXPECT_EQ(s.producerLedger->estimates.at(core::Department::Sound), 777);
    // After migration the legacy key is removed and the record lives under the scoped per-project
    // key.
    EXPECT_FALSE(rig.memory.get("orvex-studio:project:usr_9").has_value());
    EXPECT_TRUE(rig.memory.get(scopedKey(kProjectPrefix, "usr_9", {id})).has_value());
}

TEST(ProjectList, AStorageThatCannotBeReadIsSaidNotShownAsEmpty) {
    StoreRig rig;
    testing::FaultyStore faulty;
    faulty.failReads = true;
    SharedUserStorage storage(faulty);
    // The constructor reads the folder at once; the failed read becomes saveError rather than an
    // empty list.
    ProjectStore store(rig.clock, rig.random, storage, &rig.scheduler);
    EXPECT_EQ(store.state().saveError, "Reading the project folder failed: permission denied");
}

}  // namespace
}  // namespace orvex::workspace
