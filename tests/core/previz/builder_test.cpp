/*
 * Checks buildPreviz, which assembles a PrevizScene from a Scene, an optional ScenePlan and an
 * optional PrevizStage; the plan and stage arrive as pointers that may be null. The tests walk its
 * outputs in turn: per-shot cameras and their wall warnings, the volume mock, the protected
 * performance area, the timeline, the environment shell and the entity list. Wall warnings appear
 * only with a Hybrid or Volume plan together with a stage, while the performance area follows the
 * plan alone.
 */
#include "core/previz/builder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "previz_fixtures.hpp"

namespace orvex::core {
namespace {

using previz_test::plan;
using previz_test::scene;
using previz_test::shot;
using E = EnvironmentClass;
using M = Methodology;
using S = ShotSize;

// A one-shot scene: the static 27 mm MASTER.
Scene masterScene(std::vector<FlagCode> flags = {}) {
    // Two speakers and a single shot, so every buildPreviz call on this scene yields exactly one
    // camera at index 0.
    Scene s = scene({"ANA", "BEN"}, std::move(flags));
    s.suggestedShots = {shot(S::Master, "static", 27)};
    return s;
}

TEST(Builder, StaticMasterOnTheWallCarriesTheWallWarnings) {
    const Scene s = masterScene();
    const ScenePlan p = plan(M::Hybrid, FloorSize{5, 4});
    const PrevizStage stage = previz_test::austin();
    // Hybrid counts as on the wall, so with a stage present the single camera gets all three wall
    // checks. They are matched by prefix here, leaving the full wording to the camera tests.
    const PrevizScene previz = buildPreviz(s, &p, &stage);
    ASSERT_EQ(previz.cameras.size(), 1u);
    const std::vector<std::string>& w = previz.cameras[0].warnings;
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].substr(0, 40), "FRUSTUM-WIDE: 27mm sees ~17.8m at the wa");
    EXPECT_EQ(w[1].substr(0, 29), "FRUSTUM-TOP: frame reaches ~6");
    EXPECT_EQ(w[2].substr(0, 37), "DOF-NOTE: far focus limit 35.7m reach");

    // The mock copies the stage's id, wall and 12 × 9 floor. Its performance area comes from the
    // plan's 5 × 4 floor, not from the stage.
    EXPECT_TRUE(previz.volumeMock.enabled);
    EXPECT_EQ(previz.volumeMock.stageId, "stg_atx01");
    EXPECT_EQ(previz.volumeMock.wall, (PrevizWall{16, 5.5, 160, false}));
    EXPECT_EQ(previz.volumeMock.floorM, (FloorSize{12, 9}));
    EXPECT_EQ(previz.volumeMock.performanceAreaM, (FloorSize{5, 4}));
    ASSERT_TRUE(previz.performanceArea);
    EXPECT_EQ(previz.performanceArea->source, PerformanceAreaSource::Recommendation);
    EXPECT_EQ(previz.performanceArea->note, "Protected practical acting floor.");
}

// A Practical plan still describes the stage but disables the mock. It gets no wall warnings and
// neither form of performance area.
TEST(Builder, PracticalSceneGetsNoWallChecksNoMockAndNoArea) {
    const PrevizStage stage = previz_test::austin();
    const ScenePlan p = plan(M::Practical);
    const PrevizScene previz = buildPreviz(masterScene(), &p, &stage);
    EXPECT_TRUE(previz.cameras[0].warnings.empty());
    EXPECT_FALSE(previz.volumeMock.enabled);
    EXPECT_EQ(previz.volumeMock.stageId, "stg_atx01");  // the stage is still described
    EXPECT_FALSE(previz.volumeMock.performanceAreaM);
    EXPECT_FALSE(previz.performanceArea);
}

// Without a stage the mock is disabled and its stage fields stay empty. The plan's 5 × 4 floor
// still reaches performanceAreaM, because the area follows the plan and only the checks need the
// stage.
TEST(Builder, WallWithoutAStageIsNotChecked) {
    const ScenePlan p = plan(M::Volume, FloorSize{5, 4});
    const PrevizScene previz = buildPreviz(masterScene(), &p, nullptr);
    EXPECT_TRUE(previz.cameras[0].warnings.empty());
    EXPECT_FALSE(previz.volumeMock.enabled);
    EXPECT_FALSE(previz.volumeMock.stageId);
    EXPECT_FALSE(previz.volumeMock.wall);
    EXPECT_FALSE(previz.volumeMock.floorM);
    EXPECT_EQ(previz.volumeMock.performanceAreaM, (FloorSize{5, 4}));
}

// plan is optional so that a case can stand for a null ScenePlan pointer. area is the expected
// performanceArea, with nullopt where none should be built.
struct AreaCase {
    const char* name;
    std::optional<ScenePlan> plan;
    std::optional<PrevizPerformanceArea> area;
};

class Area : public ::testing::TestWithParam<AreaCase> {};

TEST_P(Area, FollowsTheProtectedFloor) {
    const AreaCase& c = GetParam();
    // &*c.plan turns an engaged optional into the pointer buildPreviz takes; an empty one becomes
    // nullptr.
    const PrevizScene previz = buildPreviz(masterScene(), c.plan ? &*c.plan : nullptr, nullptr);
    EXPECT_EQ(previz.performanceArea, c.area);
}

// The methodology stays Practical while userOverride says Volume. The override case therefore
// shows that the override, not the base methodology, decides whether an area is built.
ScenePlan overriddenToVolume() {
    ScenePlan p = plan(M::Practical);
    p.userOverride = M::Volume;
    return p;
}

const std::string kDefaultNote =
    "Default protected acting floor \u2014 no recommendation flag present.";
const std::string kProtected =
    "PROTECTED: minimum 10m \u00d7 8m practical acting floor inside the volume; blocking "
    "rehearsal on the stage floor before wall content locks.";

// A Volume-override or AiAssist plan without a floor falls back to a 5 × 4 area centred at (0, 0),
// with Default source and the default note. A plan with its own floor and note keeps both under
// Recommendation.
INSTANTIATE_TEST_SUITE_P(
    Cases, Area,
    ::testing::Values(
        AreaCase{"NoPlanNoArea", std::nullopt, std::nullopt},
        AreaCase{"PracticalNoArea", plan(M::Practical), std::nullopt},
        AreaCase{"VolumeOverrideWithoutFloorGetsFiveByFour", overriddenToVolume(),
                 PrevizPerformanceArea{5, 4, {0, 0}, PerformanceAreaSource::Default, kDefaultNote}},
        AreaCase{"AiAssistWithoutFloorGetsFiveByFour", plan(M::AiAssist),
                 PrevizPerformanceArea{5, 4, {0, 0}, PerformanceAreaSource::Default, kDefaultNote}},
        AreaCase{"RecommendedFloorKeepsThePlanNote", plan(M::Hybrid, FloorSize{10, 8}, kProtected),
                 PrevizPerformanceArea{
                     10, 8, {0, 0}, PerformanceAreaSource::Recommendation, kProtected}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Builder, TimelineHoldsEachShotForItsSetup) {
    // minutes -> seconds: unset counts as 20 (2.5 rounds up to 3); 12 -> 1.5 -> 2 -> floor of 3;
    // 36 -> 4.5 -> 5; 45 -> 5.625 -> 6; 100 -> 12.5 -> 13.
    const std::vector<std::pair<int, int>> cases{{0, 3},  {12, 3},   {20, 3}, {36, 5},
                                                 {45, 6}, {100, 13}, {-5, 3}};
    // Shot ids are numbered from 1 as shots are appended, so each timeline entry can be matched to
    // its shot in order. Camera ids, by contrast, count from 0, and the active shot is the first
    // one.
    Scene s = scene();
    for (const auto& [minutes, seconds] : cases) {
        // The cases fit seconds = max(3, ceil(minutes / 8)), with 0 read as 20. The input −5 also
        // lands on the 3-second floor.
        EXPECT_EQ(timelineSeconds(minutes), seconds) << minutes;
        Shot sh = shot(S::Medium, "static", 50, LightingPreset::ThreePoint, minutes);
        sh.id = "sht_scn_003_" + std::to_string(s.suggestedShots.size() + 1);
        s.suggestedShots.push_back(sh);
    }
    const PrevizScene previz = buildPreviz(s, nullptr, nullptr);
    ASSERT_EQ(previz.timeline.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(previz.timeline[i].shotId, s.suggestedShots[i].id);
        EXPECT_EQ(previz.timeline[i].durationSec, cases[i].second);
        EXPECT_EQ(previz.cameras[i].id, "pvz_cam_" + std::to_string(i));
    }
    EXPECT_EQ(previz.activeShotId, "sht_scn_003_1");
}

TEST(Builder, SceneWithoutShotsHasNoActiveShot) {
    // With no shots, cameras, timeline and activeShotId all stay empty. version starts at 1, and
    // sceneId comes from the fixture scene.
    const PrevizScene previz = buildPreviz(scene(), nullptr, nullptr);
    EXPECT_FALSE(previz.activeShotId);
    EXPECT_TRUE(previz.cameras.empty());
    EXPECT_TRUE(previz.timeline.empty());
    EXPECT_EQ(previz.version, 1);
    EXPECT_EQ(previz.projectId, "");
    EXPECT_EQ(previz.sceneId, "scn_003");
    EXPECT_FALSE(previz.referenceImageUrl);
    EXPECT_FALSE(previz.lightingLevels);
}

TEST(Builder, EnvironmentFollowsTheClass) {
    // Each environment class maps to a fixed shell of three numbers and a template name, with the
    // class echoed back. The whole PrevizEnvironment is compared at once.
    const std::vector<std::pair<E, PrevizEnvironment>> cases{
        {E::OrdinaryInterior, {E::OrdinaryInterior, {8, 6, 3}, "room-shell"}},
        {E::OrdinaryExterior, {E::OrdinaryExterior, {30, 30, 12}, "landscape"}},
        {E::Vehicle, {E::Vehicle, {5, 3, 2}, "vehicle-process"}},
        {E::ExoticLocation, {E::ExoticLocation, {40, 40, 18}, "vista-plate"}},
        {E::PeriodBuild, {E::PeriodBuild, {12, 9, 5}, "period-shell"}},
        {E::Impossible, {E::Impossible, {40, 40, 20}, "void-grid"}},
    };
    for (const auto& [cls, environment] : cases) {
        EXPECT_EQ(buildPreviz(scene({}, {}, cls), nullptr, nullptr).environment, environment)
            << toString(cls);
    }
}

// Props follow performers and count from zero under their own pvz_prop_ prefix. A prop sits at a
// fixed fraction of a half-extent. With a stage, that is half the stage floor less a 0.5 m margin;
// without one, it is half the environment shell (8 × 6 for an interior) with no margin.
TEST(Builder, PerformersComeBeforePropsAndPropsUseTheStageFloor) {
    const Scene s = masterScene({FlagCode::Fire});
    const ScenePlan p = plan(M::Practical);
    const PrevizStage stage = previz_test::austin();
    const PrevizScene onStage = buildPreviz(s, &p, &stage);
    ASSERT_EQ(onStage.entities.size(), 4u);  // two performers, fire, furniture
    EXPECT_EQ(onStage.entities[0].id, "pvz_actor_0");
    EXPECT_EQ(onStage.entities[1].id, "pvz_actor_1");
    EXPECT_EQ(onStage.entities[2].id, "pvz_prop_0");
    EXPECT_NEAR(onStage.entities[2].position.x, 3.3, 1e-12);  // 0.6 x (12 / 2 - 0.5)
    EXPECT_NEAR(onStage.entities[2].position.z, 2.8, 1e-12);  // 0.7 x (9 / 2 - 0.5)

    const PrevizScene inRoom = buildPreviz(s, &p, nullptr);
    EXPECT_NEAR(inRoom.entities[2].position.x, 2.4, 1e-12);  // 0.6 x 8 / 2
    EXPECT_NEAR(inRoom.entities[2].position.z, 2.1, 1e-12);  // 0.7 x 6 / 2
}

TEST(Builder, ProtectedFloorClampsThePerformers) {
    Scene s = scene({"A1", "A2", "A3", "A4", "A5", "A6"}, {FlagCode::Stunt});
    const ScenePlan p = plan(M::Volume, FloorSize{5, 4});
    // Stunt makes the scene Action, which spreads six performers past the 5 × 4 floor's
    // half-extents of 2 m and 1.5 m, so they must be clamped there. Non-actor entities are
    // skipped.
    for (const PrevizEntity& e : buildPreviz(s, &p, nullptr).entities) {
        if (e.kind != PrevizEntityKind::Actor) continue;
        EXPECT_LE(std::abs(e.position.x), 2.0) << e.label;
        EXPECT_LE(std::abs(e.position.z), 1.5) << e.label;
    }
}

}  // namespace
}  // namespace orvex::core
