// The project store through its actions: runs, selections, overrides, scene edits, user scope.
#include "workspace/project_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "../core/analysis/planner_expect.hpp"
#include "store_fixture.hpp"

namespace orvex::workspace {
namespace {

using testing::StoreRig;
using M = core::Methodology;

TEST(ProjectStore, StartsWithAnEmptyProject) {
    StoreRig rig;
    const ProjectState& s = rig->state();
    // The id comes from the rig's fixed clock and scripted random source, so it is the same on
    // every run.
    EXPECT_EQ(s.project.id, "prj_mr20ww00");
    EXPECT_EQ(s.project.title, "Untitled Project");
    EXPECT_EQ(s.status, "idle");
    EXPECT_EQ(s.saveState, "saved");
    EXPECT_EQ(s.scenarioView, "compare");
    EXPECT_EQ(s.result, nullptr);
    // The producer ledger serialises as two empty objects, not null, before anything is entered.
    EXPECT_EQ(toJson(s)["producerLedger"],
              (Json{{"estimates", Json::object()}, {"actuals", Json::object()}}));
}

TEST(ProjectStore, BlankScriptIsRefusedAndLeavesTheResult) {
    StoreRig rig;
    rig.runDemo();
    // A shared pointer is kept, so the check at the end shows that the very same result object
    // survives the refused run.
    const auto before = rig->state().result;
    // Only spaces, tabs and newlines. A script made only of whitespace counts as blank.
    rig->setScriptText(" \n\t\n  ");
    rig->runAnalysis(false);
    EXPECT_EQ(rig->state().status, "error");
    EXPECT_EQ(rig->state().error, "Paste or upload a script before running analysis.");
    EXPECT_EQ(rig->state().result, before);
}

TEST(ProjectStore, RunPublishesRunningThenEveryResultInOneUpdate) {
    StoreRig rig;
    rig->loadScript(testing::demoScript(), core::ScriptFormat::Fountain, std::nullopt, {});
    std::vector<std::pair<std::string, bool>> seen;  // status, result present
    rig->subscribe([&](const ProjectState& next, const ProjectState& previous) {
        // The listener receives distinct new and old states, never one object passed twice.
        EXPECT_NE(&next, &previous);
        seen.emplace_back(next.status, next.result != nullptr);
    });
    const auto revision = rig->revision();
    rig->runAnalysis(false);
    EXPECT_EQ(seen,
              (std::vector<std::pair<std::string, bool>>{{"running", false}, {"ready", true}}));
    // The run publishes exactly two updates, running and then ready, and each update raises the
    // revision by one.
    EXPECT_EQ(rig->revision(), revision + 2);
}

TEST(ProjectStore, ScriptRecordNamesTheFileOrTheDefault) {
    const struct {
        std::optional<std::string> fileName;
        std::string expected;
    } cases[] = {{std::nullopt, "script.fountain"}, {"ledger.fountain", "ledger.fountain"}};
    for (const auto& c : cases) {
        StoreRig rig;
        rig->loadScript(testing::demoScript(), core::ScriptFormat::Fountain, c.fileName,
                        {.autoRun = true});
        const auto& script = rig->state().project.script;
        ASSERT_TRUE(script.has_value());
        EXPECT_EQ(script->fileName, c.expected);
        EXPECT_EQ(script->pageCount, rig.result().breakdown->pageCount);
        // The import time is the rig's clock value formatted as an ISO-8601 UTC timestamp.
        EXPECT_EQ(script->importedAt, "2026-07-01T12:00:00.000Z");
    }
}

TEST(ProjectStore, RunSelectsTheFirstSceneOrNoneWithoutScenes) {
    const struct {
        const char* name;
        std::string text;
        std::optional<std::string> scene;
    } cases[] = {{"demo", testing::demoScript(), "scn_001"},
                 {"no headings", "Rain on the window. Nobody speaks.\n", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreRig rig;
        // An id chosen before the run is discarded. The run picks the scene itself.
        rig->setSelectedSceneId("scn_009");
        rig->loadScript(c.text, core::ScriptFormat::Fountain, std::nullopt, {.autoRun = true});
        EXPECT_EQ(rig->state().status, "ready");
        EXPECT_EQ(rig->state().selectedSceneId, c.scene);
        // The stage: the first match that qualifies, else the first match.
        const auto& stages = *rig.result().stages;
        ASSERT_FALSE(stages.empty());
        const auto qualifying = std::find_if(stages.begin(), stages.end(),
                                             [](const auto& m) { return !m.disqualified; });
        // If every stage match is disqualified, the first match is selected anyway.
        EXPECT_EQ(rig->state().selectedStageId,
                  (qualifying != stages.end() ? *qualifying : stages.front()).option.id);
        // A finished run leaves unsaved changes, because the rig's scheduler has not yet run the
        // save.
        EXPECT_EQ(rig->state().saveState, "dirty");
        if (!c.scene) {
            EXPECT_EQ(rig->state().previz, nullptr);
        }
    }
}

TEST(ProjectStore, OverrideRepricesButKeepsTheSummaryAndAShotEditDropsIt) {
    StoreRig rig;
    // The stretched demo: the wheelhouse's 44 eighths on the wall add a volume day, which the
    // stage costs follow (on the plain demo one eighth changes no day count).
    rig.runDemo(true);
    // Copied, because the override replaces the store's result.
    const PipelineResult before = rig.result();
    ASSERT_EQ(before.plan->scenes[0].recommended, M::Practical);
    rig->overrideMethodology("scn_001", M::Volume);
    const PipelineResult overridden = rig.result();
    EXPECT_EQ(overridden.plan->scenes[0].userOverride, M::Volume);
    // The plan summary keeps the recommendations from before the override, although prices change.
    EXPECT_EQ(overridden.plan->summary, before.plan->summary);
    // Not re-parsed: only the elements that follow the methodology (the LED volume) change.
    auto withoutElements = [](core::Breakdown b) {
        for (core::Scene& scene : b.scenes) scene.elements.clear();
        return b;
    };
    EXPECT_NE(overridden.breakdown->scenes[0].elements, before.breakdown->scenes[0].elements);
    EXPECT_EQ(withoutElements(*overridden.breakdown), withoutElements(*before.breakdown));
    EXPECT_NE(overridden.budget->lineItems, before.budget->lineItems);
    EXPECT_NE(*overridden.stages, *before.stages);
    // The override changes the hybrid side only. The traditional total is untouched.
    EXPECT_EQ(overridden.budget->totals.traditional, before.budget->totals.traditional);
    // Nothing applied: the displayed budget is the override's base budget.
    EXPECT_EQ(*rig->state().baseBudget, *overridden.budget);

    ASSERT_TRUE(rig->addShot("scn_002", {}).has_value());
    // Adding a shot runs the plan again, which discards every scene's methodology override.
    for (const auto& plan : rig.result().plan->scenes) EXPECT_FALSE(plan.userOverride.has_value());
}

TEST(ProjectStore, ActionsThatNeedAResultDoNothingWithoutOne) {
    StoreRig rig;
    const auto revision = rig->revision();
    EXPECT_FALSE(rig->addShot("scn_001", {}).has_value());
    rig->overrideMethodology("scn_001", M::Volume);
    rig->updateSceneEnvironment("scn_001", core::EnvironmentClass::Impossible);
    rig->removeShot("scn_001", "sht_scn_001_1");
    // Without a result, none of the four actions publishes an update, so the revision stays the
    // same.
    EXPECT_EQ(rig->revision(), revision);
    rig.runDemo();
    // Even with a result, an unknown scene id gives no new shot.
    EXPECT_FALSE(rig->addShot("scn_404", {}).has_value());
}

TEST(ProjectStore, NewShotTakesTheFirstFreeCodeLetter) {
    StoreRig rig;
    rig.runDemo();
    const std::size_t suggested = rig.scene(1).suggestedShots.size();
    ASSERT_GE(suggested, 2u);
    ASSERT_EQ(rig.scene(1).suggestedShots[0].code, "2-A");
    // With n suggested shots coded "2-A" onward, the next letter is 'A' + n. For example, three
    // shots A to C give "2-D".
    const std::string next = std::string("2-") + static_cast<char>('A' + suggested);

    const auto first = rig->addShot("scn_002", {});
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(rig.scene(1).suggestedShots.back().code, next);
    // Removing the new shot and adding again gives the same letter, since it is free once more.
    rig->removeShot("scn_002", *first);
    EXPECT_EQ(rig.scene(1).suggestedShots.size(), suggested);
    ASSERT_TRUE(rig->addShot("scn_002", {}).has_value());
    EXPECT_EQ(rig.scene(1).suggestedShots.back().code, next);

    // Once "2-A" is removed, the lowest free letter is A again, even though later letters are
    // taken.
    rig->removeShot("scn_002", rig.scene(1).suggestedShots[0].id);  // frees "2-A"
    ASSERT_TRUE(rig->addShot("scn_002", {}).has_value());
    EXPECT_EQ(rig.scene(1).suggestedShots.back().code, "2-A");
}

TEST(ProjectStore, NewMoveTakesItsSetupMinutesUnlessOneIsGiven) {
    const struct {
        const char* name;
        Json changes;
        int minutes;
    } cases[] = {{"pan-tilt alone", {{"move", "pan-tilt"}}, 18},
                 {"crane alone", {{"move", "crane"}}, 75},
                 {"pan-tilt with a time", {{"move", "pan-tilt"}, {"setupMinutes", 40}}, 40},
                 {"time alone", {{"setupMinutes", 33}}, 33}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreRig rig;
        rig.runDemo();
        // at(1) is the scene's second shot. The check after the update reads the same position, so
        // the edit replaces the shot in place.
        const core::Shot shot = rig.scene(1).suggestedShots.at(1);
        rig->updateShot("scn_002", shot.id, c.changes);
        const core::Shot& updated = rig.scene(1).suggestedShots.at(1);
        EXPECT_EQ(updated.setupMinutes, c.minutes);
        EXPECT_EQ(updated.id, shot.id);
        // value() returns the old move when the changes do not name one.
        EXPECT_EQ(updated.move, c.changes.value("move", shot.move));
        EXPECT_EQ(updated.description, shot.description);
    }
}

TEST(ProjectStore, EnvironmentEditReplansWithoutReparsing) {
    StoreRig rig;
    rig.runDemo();
    const PipelineResult before = rig.result();
    rig->updateSceneEnvironment("scn_001", core::EnvironmentClass::Impossible);
    const PipelineResult& after = rig.result();
    EXPECT_EQ(after.breakdown->scenes[0].environmentClass, core::EnvironmentClass::Impossible);
    // Locations and stats stay equal because the scene text is not parsed again. Only the plan's
    // scores follow the new class.
    EXPECT_EQ(after.breakdown->locations, before.breakdown->locations);
    EXPECT_EQ(after.breakdown->stats, before.breakdown->stats);
    EXPECT_NE(after.plan->scenes[0].scores, before.plan->scenes[0].scores);
}

TEST(ProjectStore, ScaledDemoRunGivesTheFeatureLengthPlan) {
    StoreRig rig;
    rig.runDemo(/*scaleDemo=*/true);
    const core::Breakdown& b = *rig.result().breakdown;
    // 440 eighths of a page are 55 pages, since 440 / 8 = 55.
    EXPECT_EQ(b.stats.estimatedPageEighthsTotal, 440);
    EXPECT_EQ(b.pageCount, 55);
    EXPECT_EQ(rig->state().project.script->pageCount, 55);
    core::expectScaledDemoPlan(*rig.result().plan);
}

TEST(ProjectStore, UserChangeEmptiesTheStoreAndRescopesKeys) {
    StoreRig rig;
    rig->setUserScope("usr_a");
    rig->reset();
    rig.runDemo();
    rig->setScenarioView("hybrid");
    // Scoped keys join the prefix, user and project ids with colons.
    EXPECT_EQ(rig->scopedKey(kProducerBudgetPrefix, {"prj_x"}),
              "orvex-studio:producer-budget:usr_a:prj_x");

    rig.clock.ms += 1000;
    rig->setUserScope("usr_b");
    rig->reset();
    const ProjectState& s = rig->state();
    EXPECT_EQ(s.result, nullptr);
    EXPECT_EQ(s.scriptText, "");
    EXPECT_EQ(s.status, "idle");
    EXPECT_EQ(s.saveState, "saved");
    // The scenario view outlives the user change, while the script, the result and the status are
    // cleared.
    EXPECT_EQ(s.scenarioView, "hybrid");
    EXPECT_EQ(s.project.id, "prj_mr20wwrs");  // a new project
    EXPECT_EQ(rig->scopedKey(kProducerBudgetPrefix, {s.project.id}),
              "orvex-studio:producer-budget:usr_b:prj_mr20wwrs");
    rig->setUserScope(std::nullopt);
    // Clearing the scope reads back as "anonymous", not as an empty user.
    EXPECT_EQ(rig->userScope(), "anonymous");
}

}  // namespace
}  // namespace orvex::workspace
