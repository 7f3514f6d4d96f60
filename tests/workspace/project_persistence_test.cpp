// The current project kept in the user's storage: debounced writes, the saved mark, restore.
#include <gtest/gtest.h>

#include "store_fixture.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {
namespace {

using testing::StoreRig;

// Storage whose writes can be made to fail; counts the writes that land.
class FlakyStore final : public KeyValueStore {
  public:
    std::optional<std::string> get(const std::string& key) override { return inner.get(key); }
    void put(const std::string& key, const std::string& value) override { tryPut(key, value); }
    bool tryPut(const std::string& key, const std::string& value) override {
        if (failing) return false;
        ++writes;
        inner.put(key, value);
        return true;
    }
    InMemoryKeyValueStore inner;
    bool failing = false;
    int writes = 0;
};

TEST(ProjectPersistence, ChangesStayDirtyUntilTheDebouncedWriteLands) {
    StoreRig rig;
    FlakyStore flaky;
    SharedUserStorage storage(flaky);
    ProjectStore store(rig.clock, rig.random, storage, &rig.scheduler);
    store.setProjectTitle("Ledger");
    store.setProjectTitle("Ledger of the Sea");
    EXPECT_EQ(store.state().saveState, "dirty");
    EXPECT_EQ(flaky.writes, 0);

    flaky.failing = true;
    rig.scheduler.runDue();
    EXPECT_EQ(store.state().saveState, "dirty");  // the write did not land

    flaky.failing = false;
    store.setScenarioView("hybrid");  // not a change of the project
    EXPECT_TRUE(rig.scheduler.tasks.empty());
    store.setScriptText("INT. HOLD - NIGHT\n");
    rig.scheduler.runDue();
    EXPECT_EQ(flaky.writes, 1);  // one write for the newest change
    EXPECT_EQ(store.state().saveState, "saved");
    const auto saved = Json::parse(flaky.inner.get("orvex-studio:project:anonymous").value());
    EXPECT_EQ(saved["project"]["title"], "Ledger of the Sea");
    EXPECT_EQ(saved["scriptText"], "INT. HOLD - NIGHT\n");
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
    rig->flushSave();  // as at a normal exit
    const ProjectState before = rig->state();
    const Json resultBefore = toJson(*before.result);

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
    EXPECT_EQ(b.scenes[2].suggestedShots.back().id, *shotId);
    EXPECT_EQ(b.scenes[2].suggestedShots.back().move, "crane");
    EXPECT_EQ(b.scenes[3].environmentClass, core::EnvironmentClass::Impossible);
    EXPECT_EQ(after.result->plan->scenes[0].userOverride, core::Methodology::Volume);
    // Recomputed at the later time, otherwise the same results.
    Json resultAfter = toJson(*after.result);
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
    EXPECT_TRUE(rig.memory.get("orvex-studio:project:usr_a").has_value());
    EXPECT_FALSE(rig.memory.get("orvex-studio:project:usr_b").has_value());

    rig->setUserScope("usr_a");
    rig->reset();
    EXPECT_EQ(rig->state().project.title, "Private");
    EXPECT_EQ(rig->state().status, "ready");
}

TEST(ProjectPersistence, UnreadableSavedProjectGivesAFreshOne) {
    const char* values[] = {"not json", "{}", R"({"version":1,"project":3})", "[]"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        StoreRig rig;
        rig.memory.put("orvex-studio:project:anonymous", value);
        rig.store = rig.makeStore();
        EXPECT_EQ(rig->state().project.title, "Untitled Project");
        EXPECT_EQ(rig->state().result, nullptr);
        EXPECT_EQ(rig->state().saveState, "saved");
    }
}

}  // namespace
}  // namespace orvex::workspace
