// The producer's element edits and the cast numbers: laid over every run, kept with the project
// through a restart, a change of user and a switch of project, never seen by another user.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/common/case_mapping.hpp"
#include "store_fixture.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {
namespace {

using core::ElementCategory;
using testing::StoreRig;

bool hasElement(const core::Scene& scene, ElementCategory category, std::string_view name) {
    return std::any_of(
        scene.elements.begin(), scene.elements.end(),
        [&](const core::SceneElement& e) { return e.category == category && e.name == name; });
}

const core::Scene& sceneOf(const ProjectStore& store, std::string_view id) {
    for (const core::Scene& s : store.state().result->breakdown->scenes)
        if (s.id == id) return s;
    throw std::runtime_error("no scene");
}

// Adds one element, renames a suggestion and removes another on scene 2 of the demo.
void editDemo(ProjectStore& store) {
    const core::Scene& scene = sceneOf(store, "scn_002");
    ASSERT_FALSE(scene.elements.empty());
    store.addElement("scn_002", ElementCategory::Wardrobe, "Oilskin coat");
    store.removeElement("scn_002", {ElementCategory::Cast, "DANIEL"});
    store.changeElement("scn_002", {ElementCategory::Stunts, "Leaps"},
                        {ElementCategory::Stunts, "Leap to the rail"});
}

void expectEdited(const ProjectStore& store) {
    const core::Scene& scene = sceneOf(store, "scn_002");
    EXPECT_TRUE(hasElement(scene, ElementCategory::Wardrobe, "Oilskin coat"));
    EXPECT_FALSE(hasElement(scene, ElementCategory::Cast, "DANIEL"));
    EXPECT_FALSE(hasElement(scene, ElementCategory::Stunts, "Leaps"));
    EXPECT_TRUE(hasElement(scene, ElementCategory::Stunts, "Leap to the rail"));
}

TEST(ProjectElements, EditsSurviveARerunAndShotEditsAndDoNotReplan) {
    StoreRig rig;
    rig.runDemo();
    ASSERT_TRUE(hasElement(sceneOf(*rig, "scn_002"), ElementCategory::Stunts, "Leaps"));
    const auto plan = rig.result().plan;
    editDemo(*rig);
    expectEdited(*rig);
    EXPECT_EQ(rig.result().plan, plan);  // an element edit does not re-plan
    EXPECT_EQ(rig->state().saveState, "dirty");

    rig->runAnalysis(false);
    expectEdited(*rig);
    core::UserShotFields crane;
    crane.move = "crane";
    rig->addShot("scn_002", crane);
    expectEdited(*rig);
    EXPECT_TRUE(hasElement(sceneOf(*rig, "scn_002"), ElementCategory::SpecialEquipment, "Crane"));
    // Equipment follows the methodology.
    rig->overrideMethodology("scn_002", core::Methodology::Volume);
    EXPECT_TRUE(
        hasElement(sceneOf(*rig, "scn_002"), ElementCategory::SpecialEquipment, "LED volume"));
    rig->overrideMethodology("scn_002", core::Methodology::Practical);
    EXPECT_FALSE(
        hasElement(sceneOf(*rig, "scn_002"), ElementCategory::SpecialEquipment, "LED volume"));
}

TEST(ProjectElements, EditsAndCastNumbersSurviveARestartAndASignOutButNotAnotherUser) {
    StoreRig rig;
    rig->setUserScope("usr_a");
    rig->reset();
    rig->loadScript(testing::demoScript(), core::ScriptFormat::Fountain, "ledger.fountain",
                    {.autoRun = true});
    editDemo(*rig);
    const auto cast = rig.result().breakdown->cast;
    ASSERT_FALSE(cast.empty());

    // A restart: a new store over the same storage.
    rig->flushSave();
    rig.store.reset();
    rig.store = rig.makeStore();
    rig->setUserScope("usr_a");
    rig->reset();
    ASSERT_NE(rig->state().result, nullptr);
    expectEdited(*rig);
    EXPECT_EQ(rig.result().breakdown->cast, cast);

    // Another user sees none of it; signing back in brings it back.
    rig->setUserScope("usr_b");
    rig->reset();
    EXPECT_EQ(rig->state().result, nullptr);
    rig.runDemo();
    EXPECT_TRUE(hasElement(sceneOf(*rig, "scn_002"), ElementCategory::Cast, "DANIEL"));
    EXPECT_TRUE(rig->elementEdits().empty());
    rig->setUserScope("usr_a");
    rig->reset();
    expectEdited(*rig);
}

TEST(ProjectElements, EditsBelongToTheirProjectInTheList) {
    StoreRig rig;
    rig.runDemo();
    editDemo(*rig);
    const std::string edited = rig->state().project.id;
    const auto cast = rig.result().breakdown->cast;

    // A new project starts with none; the same script run there has the suggestions only.
    rig->newProject();
    EXPECT_TRUE(rig->elementEdits().empty());
    rig.runDemo();
    EXPECT_TRUE(hasElement(sceneOf(*rig, "scn_002"), ElementCategory::Stunts, "Leaps"));
    const std::string other = rig->state().project.id;

    // Opening the edited project brings its edits and numbers back, and a copy carries them.
    rig->openProject(edited);
    expectEdited(*rig);
    EXPECT_EQ(rig.result().breakdown->cast, cast);
    const std::string copy = rig->duplicateProject(edited);
    rig->openProject(other);
    EXPECT_TRUE(rig->elementEdits().empty());
    rig->openProject(copy);
    expectEdited(*rig);
}

TEST(ProjectElements, CastNumbersStayWhileTheCharacterExistsAcrossRuns) {
    StoreRig rig;
    rig.runDemo();
    const auto before = rig.result().breakdown->cast;
    ASSERT_GE(before.size(), 2u);
    // The second-numbered character is tagged out of every scene; a re-run numbers the rest as
    // before, and a newly tagged character takes the next free number.
    const std::string second = before[1].name;
    // Each edit publishes a new result: the scenes are read from a copy.
    const auto scenes = rig.result().breakdown->scenes;
    for (const core::Scene& s : scenes)
        if (hasElement(s, ElementCategory::Cast, second))
            rig->removeElement(s.id, {ElementCategory::Cast, second});
    rig->addElement("scn_001", ElementCategory::Cast, "HARBOUR MASTER");
    rig->runAnalysis(false);
    const auto& after = rig.result().breakdown->cast;
    int highest = 0;
    for (const core::CastMember& m : before) highest = std::max(highest, m.number);
    for (const core::CastMember& m : after) {
        EXPECT_NE(m.name, second);
        const auto old = std::find_if(before.begin(), before.end(),
                                      [&](const core::CastMember& b) { return b.name == m.name; });
        if (old != before.end()) {
            EXPECT_EQ(m.number, old->number) << m.name;
        } else {
            EXPECT_EQ(m.name, "HARBOUR MASTER");
            EXPECT_EQ(m.number, highest + 1);
        }
    }
}

TEST(ProjectElements, SceneScriptIsTheScenesOwnText) {
    StoreRig rig;
    rig.runDemo();
    const auto lines = rig->sceneScript("scn_002");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().type, core::ElementType::SceneHeading);
    EXPECT_EQ(core::toUpper(lines.front().text), sceneOf(*rig, "scn_002").heading);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const core::ScriptElement& e) {
                                return e.type == core::ElementType::SceneHeading;
                            }),
              1);
    EXPECT_TRUE(rig->sceneScript("scn_999").empty());
}

}  // namespace
}  // namespace orvex::workspace
