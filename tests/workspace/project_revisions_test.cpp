// Drafts of a project: each new script is a revision, the producer's scene work follows the scenes
// into it, changed scenes are marked for review, and all of it is kept per user across restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "store_fixture.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {
namespace {

using testing::StoreRig;

struct Scene {
    std::string heading;
    std::string body;
};

std::string fountain(const std::vector<Scene>& scenes) {
    std::string text = "Title: Harbour Lights\n\n";
    for (const Scene& s : scenes) text += s.heading + "\n\n" + s.body + "\n\n";
    return text;
}

const std::vector<Scene> kFirstDraft = {
    {"INT. KITCHEN - DAY",
     "MARA stirs a pot of soup while the radio mutters about the storm coming in off the sea "
     "tonight.\n\nMARA\nWe close the shutters before dark."},
    {"EXT. HARBOUR - NIGHT",
     "Waves slam the pier. TOMAS hauls a rope, soaked to the skin, shouting over the wind at "
     "nobody in particular while the boats knock together.\n\nTOMAS\nShe's not coming back in "
     "this."},
    {"INT. LIGHTHOUSE - NIGHT",
     "The great lamp turns. OLD PELL climbs the last stairs with a lantern, counting each step "
     "aloud.\n\nOLD PELL\nNinety one. Ninety two."},
    {"EXT. CLIFF ROAD - DAWN",
     "Mara walks the cliff road alone, the storm spent, gulls wheeling over the broken fence "
     "posts."},
};

// The harbour scene moves to the end and gains a line; a boat scene is inserted before it.
std::vector<Scene> secondDraft() {
    std::vector<Scene> s = kFirstDraft;
    Scene harbour = s[1];
    harbour.body += "\n\nA flare arcs over the water and dies.";
    s.erase(s.begin() + 1);
    s.push_back({"EXT. FISHING BOAT - NIGHT",
                 "A trawler pitches in black water. INES clings to the wheel as the mast groans "
                 "above her.\n\nINES\nHold together. Just hold together."});
    s.push_back(harbour);
    return s;
}

const core::Scene* sceneWithHeading(const ProjectState& s, std::string_view heading) {
    for (const core::Scene& scene : s.result->breakdown->scenes)
        if (scene.heading == heading) return &scene;
    return nullptr;
}

void loadDraft(StoreRig& rig, const std::vector<Scene>& scenes) {
    rig->loadScript(fountain(scenes), core::ScriptFormat::Fountain, "harbour.fountain",
                    {.autoRun = true});
}

// The producer's work on the harbour scene: an edited shot, a methodology override and a
// workbench setting.
void workOnHarbour(StoreRig& rig) {
    const core::Scene harbour = *sceneWithHeading(rig->state(), "EXT. HARBOUR - NIGHT");
    ASSERT_FALSE(harbour.suggestedShots.empty());
    rig->updateShot(harbour.id, harbour.suggestedShots[0].id,
                    {{"description", "Flare lights the pier from above"}});
    rig->overrideMethodology(harbour.id, core::Methodology::Volume);
    rig->setSceneReferenceImage(harbour.id, "data:image/png;base64,AAAA", "pier.png");
    rig->addElement(harbour.id, core::ElementCategory::Props, "Flare gun");
}

bool hasFlareGun(const core::Scene& scene) {
    return std::any_of(scene.elements.begin(), scene.elements.end(),
                       [](const core::SceneElement& e) { return e.name == "Flare gun"; });
}

void expectHarbourWorkKept(const ProjectState& s) {
    const core::Scene* harbour = sceneWithHeading(s, "EXT. HARBOUR - NIGHT");
    ASSERT_NE(harbour, nullptr);
    EXPECT_EQ(harbour->index, 5);  // moved from 2 to the end
    EXPECT_EQ(harbour->suggestedShots.at(0).description, "Flare lights the pier from above");
    EXPECT_EQ(harbour->suggestedShots.at(0).sceneId, harbour->id);
    const core::ScenePlan& plan = s.result->plan->scenes.at(4);
    EXPECT_EQ(plan.sceneId, harbour->id);
    EXPECT_EQ(plan.userOverride, core::Methodology::Volume);
    ASSERT_TRUE(s.previzWorkbench.contains(harbour->id));
    EXPECT_EQ(s.previzWorkbench.at(harbour->id).referenceLabel, "pier.png");
    // The scene now at the harbour's old place carries none of it.
    const core::Scene& second = s.result->breakdown->scenes.at(1);
    EXPECT_FALSE(s.previzWorkbench.contains(second.id));
    EXPECT_FALSE(s.result->plan->scenes.at(1).userOverride);
    EXPECT_TRUE(hasFlareGun(*harbour));
    EXPECT_FALSE(hasFlareGun(second));
}

TEST(ProjectRevisions, WorkFollowsAMovedAndChangedSceneIntoTheNewDraft) {
    StoreRig rig;
    loadDraft(rig, kFirstDraft);
    ASSERT_EQ(rig->state().revisions.size(), 1u);
    EXPECT_EQ(rig->state().revisions[0].name, "White");
    workOnHarbour(rig);

    loadDraft(rig, secondDraft());
    const ProjectState& s = rig->state();
    ASSERT_EQ(s.revisions.size(), 2u);
    EXPECT_EQ(s.revisions[1].name, "Blue");
    EXPECT_EQ(s.revisions[1].sceneCount, 5);
    expectHarbourWorkKept(s);
    const std::string harbourId = sceneWithHeading(s, "EXT. HARBOUR - NIGHT")->id;
    EXPECT_EQ(s.reviewSceneIds, std::vector<std::string>{harbourId});

    ASSERT_TRUE(s.revisionReport);
    const Json& report = *s.revisionReport;
    EXPECT_EQ(report["from"], "White");
    EXPECT_EQ(report["to"], "Blue");
    ASSERT_EQ(report["moved"].size(), 1u);
    EXPECT_EQ(report["moved"][0]["oldIndex"], 2);
    EXPECT_EQ(report["moved"][0]["newIndex"], 5);
    ASSERT_EQ(report["added"].size(), 1u);
    EXPECT_EQ(report["added"][0]["heading"], "EXT. FISHING BOAT - NIGHT");
    EXPECT_TRUE(report["added"][0]["oldIndex"].is_null());
    EXPECT_EQ(report["castAdded"], Json::array({"INES"}));

    rig->clearSceneReview(harbourId);
    EXPECT_TRUE(rig->state().reviewSceneIds.empty());
}

std::vector<std::vector<std::string>> daysOf(const core::Schedule& s) {
    std::vector<std::vector<std::string>> out;
    for (const core::ShootDay& d : s.days) out.push_back(d.sceneIds);
    return out;
}

// The shoot day (from 1) a scene is on, or 0.
int dayOf(const std::vector<std::vector<std::string>>& days, const std::string& sceneId) {
    for (std::size_t d = 0; d < days.size(); ++d) {
        const auto& ids = days[d];
        if (std::find(ids.begin(), ids.end(), sceneId) != ids.end()) return static_cast<int>(d) + 1;
    }
    return 0;
}

TEST(ProjectRevisions, TheStripboardFollowsTheScenesIntoTheNewDraft) {
    StoreRig rig;
    loadDraft(rig, kFirstDraft);
    const auto idOf = [&](std::string_view heading) {
        const core::Scene* scene = sceneWithHeading(rig->state(), heading);
        return scene ? scene->id : std::string();
    };
    const auto board = [&] { return daysOf(*rig->state().schedule); };
    // The harbour scene locked on a day of its own after the last, the cliff road put before it.
    const std::string harbour = idOf("EXT. HARBOUR - NIGHT");
    rig->moveScheduleStrip(harbour, static_cast<int>(board().size()) + 1, 0);
    rig->setScheduleStripLocked(harbour, true);
    rig->moveScheduleStrip(idOf("EXT. CLIFF ROAD - DAWN"), dayOf(board(), harbour), 0);
    const int day = dayOf(board(), harbour);
    ASSERT_EQ(board().at(static_cast<std::size_t>(day - 1)),
              (std::vector<std::string>{idOf("EXT. CLIFF ROAD - DAWN"), harbour}));

    // The new draft drops the lighthouse, inserts a boat scene and moves the harbour scene to the
    // end with a new line: every scene after the kitchen has a new place in the script.
    std::vector<Scene> draft = secondDraft();
    std::erase_if(draft, [](const Scene& s) { return s.heading == "INT. LIGHTHOUSE - NIGHT"; });
    loadDraft(rig, draft);
    const std::string newHarbour = idOf("EXT. HARBOUR - NIGHT");
    const std::string cliff = idOf("EXT. CLIFF ROAD - DAWN");
    ASSERT_NE(newHarbour, harbour);
    ASSERT_EQ(rig->state().reviewSceneIds, std::vector<std::string>{newHarbour});
    EXPECT_EQ(rig->state().scheduleEdits.locked, std::vector<std::string>{newHarbour});
    EXPECT_EQ(dayOf(board(), newHarbour), day);
    const std::vector<std::string> held = board().at(static_cast<std::size_t>(day - 1));
    const auto at = [&](const std::string& id) { return std::find(held.begin(), held.end(), id); };
    EXPECT_LT(at(cliff), at(newHarbour)) << "the cliff road keeps its place before the harbour";
    // Every scene of the new draft is on the board once, the new one placed by the optimiser.
    std::vector<std::string> onBoard;
    for (const auto& d : board()) onBoard.insert(onBoard.end(), d.begin(), d.end());
    std::vector<std::string> scenes;
    for (const core::Scene& scene : rig->state().result->breakdown->scenes)
        scenes.push_back(scene.id);
    std::sort(onBoard.begin(), onBoard.end());
    EXPECT_EQ(onBoard, scenes);

    // Re-optimising keeps the lock on its day; the steps back are in the new draft's scenes too.
    rig->reoptimiseSchedule();
    EXPECT_EQ(dayOf(board(), newHarbour), day);
    rig->undoScheduleEdit();
    rig->undoScheduleEdit();  // the cliff road's move
    EXPECT_EQ(rig->state().scheduleEdits.locked, std::vector<std::string>{newHarbour});
    EXPECT_NE(dayOf(board(), cliff), dayOf(board(), newHarbour));
    EXPECT_GT(dayOf(board(), cliff), 0);
}

TEST(ProjectRevisions, ARunOfTheSameDraftIsNoRevisionAndAnOldDraftComesBackAsANewOne) {
    StoreRig rig;
    loadDraft(rig, kFirstDraft);
    loadDraft(rig, secondDraft());
    rig->runAnalysis(false);
    ASSERT_EQ(rig->state().revisions.size(), 2u);

    const Json white = rig->revisionScript("rev-1");
    EXPECT_EQ(white["text"], fountain(kFirstDraft));
    EXPECT_EQ(rig->compareRevisions("rev-1", "rev-2")["moved"].size(), 1u);
    rig->makeRevisionCurrent("rev-1");
    const ProjectState& s = rig->state();
    ASSERT_EQ(s.revisions.size(), 3u);
    EXPECT_EQ(s.revisions[2].name, "Pink");
    EXPECT_EQ(s.scriptText, fountain(kFirstDraft));
    EXPECT_EQ(s.result->breakdown->scenes.size(), 4u);
    EXPECT_THROW(rig->revisionScript("rev-9"), std::invalid_argument);
}

TEST(ProjectRevisions, DraftsWorkAndMarksSurviveARestart) {
    StoreRig rig;
    loadDraft(rig, kFirstDraft);
    workOnHarbour(rig);
    loadDraft(rig, secondDraft());
    const std::vector<std::string> marks = rig->state().reviewSceneIds;
    const Json report = *rig->state().revisionReport;
    ASSERT_TRUE(rig->flushSave());

    rig.store = rig.makeStore();
    const ProjectState& s = rig->state();
    ASSERT_EQ(s.revisions.size(), 2u);
    EXPECT_EQ(s.revisions[0].name, "White");
    EXPECT_EQ(s.reviewSceneIds, marks);
    ASSERT_TRUE(s.revisionReport);
    EXPECT_EQ(*s.revisionReport, report);
    expectHarbourWorkKept(s);
    EXPECT_EQ(rig->revisionScript("rev-1")["text"], fountain(kFirstDraft));
    // The next draft after the restart continues the sequence and the carry-over.
    std::vector<Scene> third = secondDraft();
    third.erase(third.begin());
    loadDraft(rig, third);
    EXPECT_EQ(rig->state().revisions.back().name, "Pink");
    EXPECT_EQ(
        sceneWithHeading(rig->state(), "EXT. HARBOUR - NIGHT")->suggestedShots.at(0).description,
        "Flare lights the pier from above");
}

TEST(ProjectRevisions, EachUserSeesOnlyTheirOwnDrafts) {
    StoreRig rig;
    // As signing in does: the scope changes and the store starts over from that user's storage.
    const auto signIn = [&](const char* user) {
        rig->setUserScope(user);
        rig->reset();
    };
    signIn("usr_a");
    loadDraft(rig, kFirstDraft);
    loadDraft(rig, secondDraft());
    ASSERT_TRUE(rig->flushSave());
    ASSERT_EQ(rig->state().revisions.size(), 2u);

    signIn("usr_b");
    EXPECT_TRUE(rig->state().revisions.empty());
    EXPECT_THROW(rig->revisionScript("rev-1"), std::invalid_argument);
    // The drafts' texts are stored under the first user's keys only.
    signIn("usr_a");
    const std::string projectA = rig->state().project.id;
    EXPECT_EQ(rig->state().revisions.size(), 2u);
    EXPECT_TRUE(rig.memory.get(rig->scopedKey(kRevisionPrefix, {projectA, "rev-1"})));
    signIn("usr_b");
    EXPECT_FALSE(rig.memory.get(rig->scopedKey(kRevisionPrefix, {projectA, "rev-1"})));
}

TEST(ProjectRevisions, DraftNamesFollowTheColourSequence) {
    const std::vector<std::string> expected = {"White",  "Blue",         "Pink",       "Yellow",
                                               "Green",  "Goldenrod",    "Buff",       "Salmon",
                                               "Cherry", "Second White", "Second Blue"};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(core::revisionName(static_cast<int>(i)), expected[i]);
    EXPECT_EQ(core::revisionName(18), "Third White");
}

}  // namespace
}  // namespace orvex::workspace
