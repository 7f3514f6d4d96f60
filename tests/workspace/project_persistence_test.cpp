// The current project kept in the user's storage: debounced writes, the saved mark, restore.
#include <gtest/gtest.h>

#include "store_fixture.hpp"
#include "workspace/economics_storage.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {
namespace {

using testing::StoreRig;

using testing::FaultyStore;
using testing::TimedScheduler;

// The stored record of a project, as JSON.
Json storedRecord(KeyValueStore& store, const std::string& user, const std::string& id) {
    // value() throws if no record is stored under the key, so a missing save fails the test.
    return Json::parse(store.get(scopedKey(kProjectPrefix, user, {id})).value());
}

TEST(ProjectPersistence, ChangesStayDirtyUntilTheWriteLands) {
    StoreRig rig;
    FaultyStore faulty;
    SharedUserStorage storage(faulty);
    // The rig's scheduler only queues tasks, so writes happen only when runDue is called.
    ProjectStore store(rig.clock, rig.random, storage, &rig.scheduler);
    store.setProjectTitle("Ledger");
    store.setProjectTitle("Ledger of the Sea");
    EXPECT_EQ(store.state().saveState, "dirty");
    // Two edits in a row are debounced into one pending deadline, and nothing has been written
    // yet.
    EXPECT_EQ(faulty.writeCount, 0);
    EXPECT_EQ(rig.scheduler.tasks.size(), 1u);  // one deadline for the burst

    faulty.failWrites = true;
    // The due write fails: the state stays dirty, the storage error is shown, and a retry is
    // queued.
    rig.scheduler.runDue();
    EXPECT_EQ(store.state().saveState, "dirty");
    EXPECT_EQ(store.state().saveError, "Saving failed: database or disk is full");
    EXPECT_EQ(rig.scheduler.tasks.size(), 1u);  // tried again later

    faulty.failWrites = false;
    // A scenario view change does not mark the project dirty, but the queued retry still writes
    // the earlier title.
    store.setScenarioView("hybrid");  // not a change of the project
    rig.scheduler.runDue();
    EXPECT_EQ(faulty.writeCount, 1);
    EXPECT_EQ(store.state().saveState, "saved");
    EXPECT_EQ(store.state().saveError, std::nullopt);
    // faulty.inner is the memory behind the failing wrapper; the empty user is used because no
    // scope was set.
    const Json saved = storedRecord(faulty.inner, "", store.state().project.id);
    EXPECT_EQ(saved["project"]["title"], "Ledger of the Sea");
}

TEST(ProjectPersistence, AFailedLedgerSaveAnswersTheFailureAndKeepsTheEdit) {
    StoreRig rig;
    FaultyStore faulty;
    SharedUserStorage storage(faulty);
    ProjectStore store(rig.clock, rig.random, storage, &rig.scheduler);
    store.loadScript(testing::demoScript(), core::ScriptFormat::Fountain, std::nullopt,
                     {.autoRun = true});
    // Flushed first, so the ledger edit is the only pending change.
    store.flushSave();
    faulty.failWrites = true;
    // A ledger edit is written at once; on failure it throws StorageError yet keeps the new value
    // in memory and leaves the project dirty.
    EXPECT_THROW(store.setProducerValue(core::LedgerKind::Actual, core::Department::Camera, 1234),
                 StorageError);
    EXPECT_EQ(store.state().producerLedger->actuals.at(core::Department::Camera), 1234);
    EXPECT_EQ(store.state().saveState, "dirty");
    EXPECT_TRUE(store.state().saveError.has_value());
    // Sign-out and close write at once: the failure reaches them too.
    EXPECT_THROW(store.saveNow(), StorageError);

    faulty.failWrites = false;
    // With writes working again, saveNow clears the error, marks the project saved, and the ledger
    // reads back 1234.
    store.saveNow();
    EXPECT_EQ(store.state().saveState, "saved");
    EXPECT_EQ(store.state().saveError, std::nullopt);
    EXPECT_EQ(
        loadLedger(faulty.inner, "", store.state().project.id).actuals.at(core::Department::Camera),
        1234);
}

// A burst of 40 edits 0.2 s apart: every acknowledged edit is on disk within 1 s of being made,
// though the burst never leaves a quiet moment.
TEST(ProjectPersistence, EveryEditOfAContinuousBurstIsOnDiskWithinASecond) {
    StoreRig rig;
    TimedScheduler timed(rig.clock);
    // TimedScheduler fires tasks as advance() moves the rig's clock, so debounce and deadline
    // timing are real.
    ProjectStore store(rig.clock, rig.random, rig.storage, &timed);
    const std::string id = store.state().project.id;
    for (int i = 1; i <= 40; ++i) {
        store.setProjectTitle("Draft " + std::to_string(i));
        // Five steps of 200 ms make one second; at i = 5 the clock is at 1000 ms and edit 1, made
        // at 0 ms, must be on disk.
        timed.advance(200);
        // Edits made 1 s ago or earlier (i - 5 and before) are on disk.
        if (i < 5) continue;
        const Json saved = storedRecord(rig.memory, "", id);
        // substr(6) skips "Draft " to read the edit number from the saved title.
        const int onDisk = std::stoi(saved["project"]["title"].get<std::string>().substr(6));
        EXPECT_GE(onDisk, i - 4) << "after edit " << i;
    }
}

TEST(ProjectPersistence, RestartRestoresTheProjectAndRecomputesItsResults) {
    StoreRig rig;
    rig->setUserScope("usr_7");
    rig->reset();
    rig->setProjectTitle("Ledger of the Sea");
    rig->loadScript(testing::demoScript(), core::ScriptFormat::Fountain, "ledger.fountain",
                    {.autoRun = true});
    core::UserShotFields crane;
    crane.move = "crane";
    const auto shotId = rig->addShot("scn_003", crane);
    ASSERT_TRUE(shotId.has_value());
    rig->updateSceneEnvironment("scn_004", core::EnvironmentClass::Impossible);
    rig->overrideMethodology("scn_001", core::Methodology::Volume);
    rig->setSelectedSceneId("scn_005");
    // Flushing before the store is dropped makes the later state "saved" rather than dirty.
    rig->flushSave();  // as at a normal exit
    const ProjectState before = rig->state();
    const Json resultBefore = toJson(*before.result);

    // The old store is destroyed before the clock moves 60 s, so the results are recomputed at a
    // later time.
    rig.store.reset();
    rig.clock.ms += 60000;
    rig.store = rig.makeStore();
    rig->setUserScope("usr_7");
    rig->reset();
    const ProjectState& after = rig->state();
    EXPECT_EQ(after.project, before.project);
    EXPECT_EQ(after.scriptText, before.scriptText);
    EXPECT_EQ(after.fileName, "ledger.fountain");
    EXPECT_EQ(after.status, "ready");
    EXPECT_EQ(after.saveState, "saved");
    EXPECT_EQ(after.selectedSceneId, "scn_005");
    ASSERT_NE(after.result, nullptr);
    const core::Breakdown& b = *after.result->breakdown;
    // scenes[2] is scn_003; the added crane shot comes back last among its suggested shots with
    // the same id.
    EXPECT_EQ(b.scenes[2].suggestedShots.back().id, *shotId);
    EXPECT_EQ(b.scenes[2].suggestedShots.back().move, "crane");
    EXPECT_EQ(b.scenes[3].environmentClass, core::EnvironmentClass::Impossible);
    EXPECT_EQ(after.result->plan->scenes[0].userOverride, core::Methodology::Volume);
    // Recomputed at the later time, otherwise the same results.
    Json resultAfter = toJson(*after.result);
    // The results are compared section by section for the scenes, plan scenes and budget totals,
    // not as whole JSON.
    EXPECT_EQ(resultAfter["breakdown"]["scenes"], resultBefore["breakdown"]["scenes"]);
    EXPECT_EQ(resultAfter["plan"]["scenes"], resultBefore["plan"]["scenes"]);
    EXPECT_EQ(resultAfter["budget"]["totals"], resultBefore["budget"]["totals"]);
}

TEST(ProjectPersistence, AnotherUserNeverSeesTheProject) {
    StoreRig rig;
    rig->setUserScope("usr_a");
    rig->reset();
    rig.runDemo();
    rig->setProjectTitle("Private");
    // No flush by hand: the change of user writes what is pending under the previous user.
    rig->setUserScope("usr_b");
    rig->reset();
    EXPECT_EQ(rig->state().project.title, "Untitled Project");
    EXPECT_EQ(rig->state().result, nullptr);
    // The list key exists only for usr_a; usr_b's reset wrote none.
    EXPECT_TRUE(rig.memory.get("orvex-studio:projects:usr_a").has_value());
    EXPECT_FALSE(rig.memory.get("orvex-studio:projects:usr_b").has_value());

    rig->setUserScope("usr_a");
    rig->reset();
    EXPECT_EQ(rig->state().project.title, "Private");
    EXPECT_EQ(rig->state().status, "ready");
}

TEST(ProjectPersistence, UnreadableSavedProjectGivesAFreshOne) {
    // Each value is a saved record the store must refuse, from text that is not JSON to objects
    // with the wrong fields.
    const char* values[] = {"not json", "{}", R"({"version":1,"project":3})", "[]",
                            R"({"version":2,"project":{}})"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        StoreRig rig;
        // The list names prj_x as current; the store without a user scope uses the "anonymous"
        // key.
        rig.memory.put("orvex-studio:projects:anonymous",
                       R"({"version":1,"currentProjectId":"prj_x","projects":[{"id":"prj_x",)"
                       R"("title":"X","updatedAt":"2026-07-01T12:00:00.000Z"}]})");
        rig.memory.put("orvex-studio:project:anonymous:prj_x", value);
        rig.store = rig.makeStore();
        EXPECT_EQ(rig->state().project.title, "Untitled Project");
        EXPECT_EQ(rig->state().result, nullptr);
        // The fresh project that replaces the unreadable one starts as saved, with no pending
        // write.
        EXPECT_EQ(rig->state().saveState, "saved");
    }
}

}  // namespace
}  // namespace orvex::workspace
