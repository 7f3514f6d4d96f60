/*
 * Tests the workbench that keeps a scene's user edits: reference image and label, lighting levels,
 * per-shot camera tweaks and saved storyboard views. Each edit is called as entry = f(entry, ...)
 * and returns the updated entry. applyWorkbench then overlays an entry onto a built previz. Saving
 * a view needs the previz on screen, a clock and a Random; kClock and ScriptedRandom pin both, so
 * ids, labels and timestamps can be compared exactly. threeShotPreviz supplies the three cameras
 * most tests save from.
 */
#include "core/previz/workbench.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/previz/builder.hpp"
#include "previz_fixtures.hpp"

namespace orvex::core {
namespace {

using previz_test::shot;
using S = ShotSize;

// Replays the given values, then repeats the last.
class ScriptedRandom final : public Random {
  public:
    // Needs at least one value; next() clamps the index to the last value, so the list is replayed
    // once and then its last value repeats.
    explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
    double next() override { return values_[std::min(i_++, values_.size() - 1)]; }

  private:
    std::vector<double> values_;
    std::size_t i_ = 0;
};

// 2026-07-01T12:00:00.000Z; "mr20ww00" in base 36.
const FixedClock kClock(1782907200000);

// Three shots: MASTER 27 mm (camera x -1.1), MEDIUM 50 mm (x -0.55), CLOSE 85 mm (x 0).
PrevizScene threeShotPreviz() {
    // The fixture gives every shot the same id, so the three shots are renamed sht_1 to sht_3 to
    // keep their cameras and tweaks apart.
    Scene s = previz_test::scene({"ANA", "BEN"});
    s.suggestedShots = {shot(S::Master, "static", 27), shot(S::Medium, "dolly", 50),
                        shot(S::Close, "static", 85)};
    for (std::size_t i = 0; i < 3; ++i) s.suggestedShots[i].id = "sht_" + std::to_string(i + 1);
    return buildPreviz(s, nullptr, nullptr);
}

// A scene absent from the workbench map gets the default entry; a stored scene gets its own, here
// with the changed lighting.
TEST(Workbench, DefaultEntryHasNothingButDefaultLights) {
    const PrevizWorkbenchEntry entry = defaultWorkbenchEntry();
    EXPECT_FALSE(entry.referenceImageUrl);
    EXPECT_FALSE(entry.referenceLabel);
    EXPECT_EQ(entry.lighting, (PrevizLightingLevels{1.1, 0.35, 0.4, 0.35, 5200}));
    EXPECT_TRUE(entry.cameraTweaks.empty());
    EXPECT_TRUE(entry.savedViews.empty());

    PrevizWorkbench workbench;
    workbench["scn_001"] = setPrevizLighting(entry, {2, 1, 1, 1, 3000});
    EXPECT_EQ(workbenchEntryFor(workbench, "scn_002"), entry);
    EXPECT_EQ(workbenchEntryFor(workbench, "scn_001").lighting,
              (PrevizLightingLevels{2, 1, 1, 1, 3000}));
}

// A label is replaced only when one is passed, so clearing the image leaves the last label in
// place.
TEST(Workbench, ReferenceLabelIsReplacedOnlyWhenGiven) {
    PrevizWorkbenchEntry entry = defaultWorkbenchEntry();
    entry = setSceneReferenceImage(entry, "data:image/png;base64,AAAA", "palace.png");
    EXPECT_EQ(entry.referenceImageUrl, "data:image/png;base64,AAAA");
    EXPECT_EQ(entry.referenceLabel, "palace.png");

    entry = setSceneReferenceImage(entry, std::nullopt);  // clearing keeps the label
    EXPECT_FALSE(entry.referenceImageUrl);
    EXPECT_EQ(entry.referenceLabel, "palace.png");

    entry = setSceneReferenceImage(entry, "data:image/jpeg;base64,BBBB", "steps.jpg");
    EXPECT_EQ(entry.referenceLabel, "steps.jpg");
}

// Each tweak overwrites only the fields it sets. Position {1,2,3}, then lens 40 and High, then
// position {1,2,2.6} and tStop 4 leave position {1,2,2.6}, lens 40, tStop 4 and High, with lookAt
// still unset.
TEST(Workbench, CameraTweaksMergeFieldByField) {
    PrevizWorkbenchEntry entry = defaultWorkbenchEntry();
    entry = tweakPrevizCamera(entry, "sht_1", {PrevizPoint{1, 2, 3}, {}, {}, {}, {}});
    entry = tweakPrevizCamera(entry, "sht_1", {{}, {}, 40.0, {}, CameraHeightPreset::High});
    entry = tweakPrevizCamera(entry, "sht_1", {PrevizPoint{1, 2, 2.6}, {}, {}, 4.0, {}});
    const PrevizCameraTweak expected{PrevizPoint{1, 2, 2.6}, std::nullopt, 40.0, 4.0,
                                     CameraHeightPreset::High};
    EXPECT_EQ(entry.cameraTweaks.at("sht_1"), expected);
    EXPECT_EQ(entry.cameraTweaks.size(), 1u);
}

// The overlay always copies the entry's lighting levels, defaults included, into the scene. It
// changes only the camera whose shot has a tweak, and only the fields the tweak sets.
TEST(Workbench, OverlaySetsImageLightsAndTweakedCamerasOnly) {
    const PrevizScene built = threeShotPreviz();
    PrevizWorkbenchEntry entry = defaultWorkbenchEntry();
    entry = setSceneReferenceImage(entry, "data:image/png;base64,AAAA");
    // Five nudges "In" (0.4 m each) and a lens change on the master.
    entry = tweakPrevizCamera(entry, "sht_1", {PrevizPoint{-1.1, 1.55, 5}, {}, 32.0, {}, {}});

    const PrevizScene shown = applyWorkbench(built, entry);
    EXPECT_EQ(shown.referenceImageUrl, "data:image/png;base64,AAAA");
    // No label was given, so none is shown.
    EXPECT_FALSE(shown.referenceLabel);
    EXPECT_EQ(shown.lightingLevels, (PrevizLightingLevels{1.1, 0.35, 0.4, 0.35, 5200}));
    EXPECT_EQ(shown.cameras[0].position, (PrevizPoint{-1.1, 1.55, 5}));
    EXPECT_EQ(shown.cameras[0].lensMm, 32);
    EXPECT_EQ(shown.cameras[0].lookAt, built.cameras[0].lookAt);  // kept: not in the tweak
    EXPECT_EQ(shown.cameras[0].tStop, built.cameras[0].tStop);
    EXPECT_EQ(shown.cameras[0].warnings, built.cameras[0].warnings);
    EXPECT_EQ(shown.cameras[1], built.cameras[1]);
    EXPECT_EQ(shown.cameras[2], built.cameras[2]);
    EXPECT_EQ(shown.entities, built.entities);
}

struct SaveCase {
    const char* name;
    // An unset requestedShot or activeShot means none was given; savedShot is the camera id the
    // view must end up with.
    std::optional<std::string> requestedShot;
    std::optional<std::string> activeShot;
    std::string savedShot;
};

class SaveView : public ::testing::TestWithParam<SaveCase> {};

// The view's shot comes from the requested id if a camera has it, else the active shot if a camera
// has it, else the first camera.
TEST_P(SaveView, TakesTheRequestedThenActiveThenFirstCamera) {
    const SaveCase& c = GetParam();
    PrevizScene previz = threeShotPreviz();
    // An unset active shot is turned into a null activeShotId.
    previz.activeShotId = c.activeShot ? OrNull<std::string>(*c.activeShot) : OrNull<std::string>();
    ScriptedRandom random({0.5});
    const auto entry =
        saveStoryboardView(defaultWorkbenchEntry(), &previz, "scn_003",
                           {std::nullopt, std::nullopt, c.requestedShot}, kClock, random);
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->savedViews.size(), 1u);
    EXPECT_EQ(entry->savedViews[0].shotId, c.savedShot);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveView,
    ::testing::Values(SaveCase{"RequestedShot", "sht_3", "sht_2", "sht_3"},
                      SaveCase{"UnknownRequestFallsToActive", "sht_9", "sht_2", "sht_2"},
                      SaveCase{"NoRequestTakesActive", std::nullopt, "sht_2", "sht_2"},
                      SaveCase{"StaleActiveFallsToFirst", std::nullopt, "sht_9", "sht_1"},
                      SaveCase{"NothingActiveTakesFirst", std::nullopt, std::nullopt, "sht_1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A label of only spaces counts as none, so the view is named "View N · <lens>mm". N is one more
// than the number of views already saved, and the lens comes from the chosen camera: sht_2, 50 mm.
TEST(SaveView, RecordsTheCameraAndNamesUnlabelledViews) {
    PrevizScene previz = threeShotPreviz();
    ScriptedRandom random({0.0, 0.5, 0.999, 0.1, 0.2});
    auto entry = saveStoryboardView(defaultWorkbenchEntry(), &previz, "scn_003",
                                    {"  ", "Push in slowly", "sht_2"}, kClock, random);
    ASSERT_TRUE(entry);
    const StoryboardView& view = entry->savedViews[0];
    // The id embeds the clock's base-36 form given beside kClock, after the "sbv_" prefix.
    EXPECT_EQ(view.id, "sbv_mr20ww00_0iz37");
    EXPECT_EQ(view.sceneId, "scn_003");
    EXPECT_EQ(view.label, "View 1 \u00b7 50mm");
    EXPECT_EQ(view.shotId, "sht_2");
    EXPECT_EQ(view.lensMm, 50);
    // The t-stop, position, look-at, height and move are copied from the built camera for sht_2.
    EXPECT_EQ(view.tStop, 2.8);
    EXPECT_EQ(view.position, (PrevizPoint{-0.55, 1.55, 3.5}));
    EXPECT_EQ(view.lookAt, (PrevizPoint{0, 1.2, -0.5}));
    EXPECT_EQ(view.heightPreset, CameraHeightPreset::Eye);
    EXPECT_EQ(view.move, "dolly");
    EXPECT_EQ(view.notes, "Push in slowly");
    // createdAt is the clock's time written as an ISO 8601 UTC string.
    EXPECT_EQ(view.createdAt, "2026-07-01T12:00:00.000Z");

    // With no shot, label or notes given, the view takes the first camera (27 mm), becomes "View
    // 2", and its notes are empty.
    entry = saveStoryboardView(*entry, &previz, "scn_003", {}, kClock, random);
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->savedViews.size(), 2u);
    EXPECT_EQ(entry->savedViews[1].label, "View 2 \u00b7 27mm");  // the first camera
    EXPECT_EQ(entry->savedViews[1].notes, "");

    // A given label is trimmed of surrounding spaces.
    entry = saveStoryboardView(*entry, &previz, "scn_003", {" Hero wide ", {}, {}}, kClock, random);
    EXPECT_EQ(entry->savedViews[2].label, "Hero wide");
}

// Saving fails, returning nothing, when no previz is shown, when the shown previz is for another
// scene, or when it has no cameras.
TEST(SaveView, NeedsTheSceneOnScreenWithACamera) {
    const PrevizScene previz = threeShotPreviz();
    const PrevizScene empty = buildPreviz(previz_test::scene(), nullptr, nullptr);
    ScriptedRandom random({0.5});
    const PrevizWorkbenchEntry entry = defaultWorkbenchEntry();
    EXPECT_FALSE(saveStoryboardView(entry, nullptr, "scn_003", {}, kClock, random));
    EXPECT_FALSE(saveStoryboardView(entry, &previz, "scn_004", {}, kClock, random));
    EXPECT_FALSE(saveStoryboardView(entry, &empty, "scn_003", {}, kClock, random));
}

// Applying a view turns its camera into a full tweak for its shot and makes that shot active,
// leaving the saved views alone. The close view yields position {0,1.55,1.6}, lookAt {0,1.6,-0.5},
// 85 mm, T2.8, Eye.
TEST(SaveView, DeleteAndApply) {
    PrevizScene previz = threeShotPreviz();
    // Ten scripted values give the two saves enough fresh draws to get different ids under the
    // same clock.
    ScriptedRandom random({0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95});
    auto entry = *saveStoryboardView(defaultWorkbenchEntry(), &previz, "scn_003",
                                     {"close", {}, "sht_3"}, kClock, random);
    entry = *saveStoryboardView(entry, &previz, "scn_003", {"master", {}, "sht_1"}, kClock, random);
    const std::string closeId = entry.savedViews[0].id;
    const std::string masterId = entry.savedViews[1].id;
    ASSERT_NE(closeId, masterId);

    const AppliedStoryboardView applied = applyStoryboardView(entry, closeId);
    EXPECT_EQ(applied.activeShotId, "sht_3");
    const PrevizCameraTweak expected{PrevizPoint{0, 1.55, 1.6}, PrevizPoint{0, 1.6, -0.5}, 85.0,
                                     2.8, CameraHeightPreset::Eye};
    EXPECT_EQ(applied.entry.cameraTweaks.at("sht_3"), expected);
    EXPECT_EQ(applied.entry.savedViews, entry.savedViews);

    // An unknown view id changes nothing and activates no shot.
    const AppliedStoryboardView unknown = applyStoryboardView(entry, "sbv_missing");
    EXPECT_FALSE(unknown.activeShotId);
    EXPECT_EQ(unknown.entry, entry);

    // Deleting removes only the view with that id; deleting an unknown id returns the entry
    // unchanged.
    const PrevizWorkbenchEntry after = deleteStoryboardView(entry, closeId);
    ASSERT_EQ(after.savedViews.size(), 1u);
    EXPECT_EQ(after.savedViews[0].id, masterId);
    EXPECT_EQ(deleteStoryboardView(after, "sbv_missing"), after);
}

}  // namespace
}  // namespace orvex::core
