/*
 * Checks the JSON form of the previz records: the key order and nulls that buildPreviz output is
 * written with, the all-null volume mock when no stage is given, and that a scene and a workbench
 * entry read back equal to what was written. workedExample builds one fixed scene with two shots,
 * a Hybrid plan with a 5 x 4 floor and the Austin stage. The first and third tests share it; the
 * third first layers a reference image, a camera tweak and a saved view onto it through the
 * workbench functions. Key order is compared through keysOf.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/previz/builder.hpp"
#include "core/previz/previz_records.hpp"
#include "core/previz/workbench.hpp"
#include "previz_fixtures.hpp"

namespace orvex::core {
namespace {

using previz_test::plan;
using previz_test::scene;
using previz_test::shot;

// The expected key lists below are not alphabetical, so they only match if the Json type keeps
// keys in the order they were written; items() yields them in that order.
std::vector<std::string> keysOf(const Json& j) {
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    return keys;
}

PrevizScene workedExample() {
    Scene s = scene({"ANA", "BEN"}, {}, EnvironmentClass::OrdinaryInterior, TimeOfDay::Day,
                    "Ana walks to the window.");
    // The fixture gives every shot the same id, so the second one is renamed to keep its camera
    // and timeline slot apart from the first.
    s.suggestedShots = {shot(ShotSize::Master, "static", 27), shot(ShotSize::Medium, "dolly", 50)};
    s.suggestedShots[1].id = "sht_scn_003_2";
    // The 5 x 4 protected floor is what shows up as volumeMock.performanceAreaM and as the
    // performance area with source "recommendation".
    const ScenePlan p = plan(Methodology::Hybrid, FloorSize{5, 4});
    const PrevizStage stage = previz_test::austin();
    return buildPreviz(s, &p, &stage);
}

TEST(PrevizJson, WritesFieldsInOrderWithNullsWhereTheRecordHasNone) {
    const Json j = workedExample();
    EXPECT_EQ(keysOf(j),
              (std::vector<std::string>{"version", "projectId", "sceneId", "activeShotId",
                                        "environment", "entities", "cameras", "volumeMock",
                                        "timeline", "lighting", "performanceArea",
                                        "referenceImageUrl", "referenceLabel", "lightingLevels"}));
    // The version is written as the number 1, not as a string.
    EXPECT_EQ(j["version"].dump(), "1");
    EXPECT_EQ(j["activeShotId"], "sht_scn_003_1");
    EXPECT_EQ(j["environment"].dump(),
              R"({"class":"ordinary-interior","footprintM":{"width":8,"depth":6,"height":3},)"
              R"("presetKey":"room-shell"})");
    // The built record has no workbench applied, so these three fields are present but null.
    EXPECT_TRUE(j["referenceImageUrl"].is_null());
    EXPECT_TRUE(j["referenceLabel"].is_null());
    EXPECT_TRUE(j["lightingLevels"].is_null());

    // The first shot is static, so its camera has no "path" key; the dolly camera checked below
    // does.
    const Json& camera = j["cameras"][0];
    EXPECT_EQ(keysOf(camera),
              (std::vector<std::string>{"id", "shotId", "body", "sensorMm", "lensMm", "tStop",
                                        "focusDistanceM", "position", "lookAt", "heightPreset",
                                        "move", "warnings"}));  // a static camera has no path
    EXPECT_EQ(camera["position"].dump(), "[-1.1,1.55,7]");
    EXPECT_EQ(camera["lookAt"].dump(), "[0,1.2,-0.5]");
    EXPECT_EQ(camera["heightPreset"], "eye");
    EXPECT_TRUE(j["cameras"][1].contains("path"));

    // The lead walks; the second performer walks without a note.
    EXPECT_EQ(keysOf(j["entities"][0]),
              (std::vector<std::string>{"id", "kind", "label", "position", "rotationDegY",
                                        "presetKey", "walkPath", "note"}));
    // Optional entity fields such as the note are left out entirely, unlike the top-level
    // reference fields, which are written as null.
    EXPECT_FALSE(j["entities"][1].contains("note"));
    EXPECT_EQ(j["entities"][0]["kind"], "actor");

    // The mock copies the Austin stage's wall and floor and carries the plan's 5 x 4 floor as the
    // performance area.
    EXPECT_EQ(j["volumeMock"].dump(),
              R"({"enabled":true,"stageId":"stg_atx01","wall":{"widthM":16,"heightM":5.5,)"
              R"("curveDeg":160,"ceilingPanel":false},"floorM":{"width":12,"depth":9},)"
              R"("performanceAreaM":{"width":5,"depth":4}})");
    EXPECT_EQ(j["performanceArea"]["center"].dump(), "[0,0]");
    EXPECT_EQ(j["performanceArea"]["source"], "recommendation");
    EXPECT_EQ(j["lighting"]["setup"][0]["role"], "key");
    // Each shot gets a 3-second slot, in shot order.
    EXPECT_EQ(j["timeline"].dump(), R"([{"shotId":"sht_scn_003_1","durationSec":3},)"
                                    R"({"shotId":"sht_scn_003_2","durationSec":3}])");
}

// The default scene has no shots, so there is no active shot either; with no stage every mock
// field but "enabled" is written as null rather than omitted.
TEST(PrevizJson, MockWithoutAStageIsAllNull) {
    const Json j = buildPreviz(scene(), nullptr, nullptr);
    EXPECT_EQ(j["volumeMock"].dump(),
              R"({"enabled":false,"stageId":null,"wall":null,"floorM":null,)"
              R"("performanceAreaM":null})");
    EXPECT_TRUE(j["activeShotId"].is_null());
    EXPECT_TRUE(j["performanceArea"].is_null());
}

TEST(PrevizJson, RecordsReadBackAsWritten) {
    const PrevizScene built = workedExample();
    PrevizWorkbenchEntry entry = defaultWorkbenchEntry();
    entry = setSceneReferenceImage(entry, "data:image/png;base64,AAAA", "plate.png");
    entry = tweakPrevizCamera(entry, "sht_scn_003_1", {PrevizPoint{0, 2, 5}, {}, 40.0, {}, {}});
    // A fixed clock and a Random that always returns 0.5 keep the saved view's id and timestamp
    // the same on every run.
    const FixedClock clock(1782907200000);
    struct Half final : Random {
        double next() override { return 0.5; }
    } random;
    // saveStoryboardView returns an empty result when it cannot save; here the scene id matches
    // and cameras exist, so it can be dereferenced.
    entry = *saveStoryboardView(entry, &built, "scn_003", {"Wide", "note", {}}, clock, random);
    const PrevizScene shown = applyWorkbench(built, entry);

    EXPECT_EQ(Json(shown).get<PrevizScene>(), shown);
    EXPECT_EQ(Json(entry).get<PrevizWorkbenchEntry>(), entry);

    const Json e = entry;
    EXPECT_EQ(keysOf(e), (std::vector<std::string>{"referenceImageUrl", "referenceLabel",
                                                   "lighting", "cameraTweaks", "savedViews"}));
    // A tweak holds only the fields that were set (position and lens here); unset ones are not
    // written.
    EXPECT_EQ(e["cameraTweaks"].dump(), R"({"sht_scn_003_1":{"position":[0,2,5],"lensMm":40}})");
    EXPECT_EQ(e["lighting"].dump(),
              R"({"key":1.1,"fill":0.35,"back":0.4,"ambient":0.35,"tempK":5200})");
    EXPECT_EQ(
        keysOf(e["savedViews"][0]),
        (std::vector<std::string>{"id", "sceneId", "label", "shotId", "lensMm", "tStop", "position",
                                  "lookAt", "heightPreset", "move", "notes", "createdAt"}));

    // No image and no label: the image is written as null, the label left out.
    const Json blank = defaultWorkbenchEntry();
    EXPECT_TRUE(blank["referenceImageUrl"].is_null());
    EXPECT_FALSE(blank.contains("referenceLabel"));
}

}  // namespace
}  // namespace orvex::core
