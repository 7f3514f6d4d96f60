/*
 * Checks buildCamera, which turns one Shot and its index in the shot list into a PrevizCamera.
 * Given a stage, it also checks the framing and focus against that stage's LED wall. Placement
 * comes from the shot size, the move and the lighting preset, while the index sets only the
 * sideways offset and the id. Warnings are built in a fixed order: wall checks first, then the
 * shot's own notes, VFX tag and crowd size.
 */
#include "core/previz/cameras.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "previz_fixtures.hpp"

namespace orvex::core {
namespace {

using previz_test::shot;
using L = LightingPreset;
using S = ShotSize;

// "(-1.10, 1.55, 7.00) look 1.20 T2.8 27mm eye": position, look-at height, stop, lens, preset.
std::string describe(const PrevizCamera& c) {
    // %g prints the lens without trailing zeros (27mm). The preset name is wrapped in std::string
    // so that c_str can feed %s.
    char buf[160];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f) look %.2f T%.1f %gmm %s", c.position.x,
                  c.position.y, c.position.z, c.lookAt.y, c.tStop, c.lensMm,
                  std::string(toString(c.heightPreset)).c_str());
    return buf;
}

struct CameraCase {
    const char* name;
    Shot shot;
    std::size_t position;
    std::string camera;
};

class Camera : public ::testing::TestWithParam<CameraCase> {};

TEST_P(Camera, DerivesPlacementFromTheShot) {
    const CameraCase& c = GetParam();
    const PrevizCamera camera = buildCamera(c.shot, c.position, nullptr);
    EXPECT_EQ(describe(camera), c.camera);
    EXPECT_EQ(camera.id, "pvz_cam_" + std::to_string(c.position));
    EXPECT_EQ(camera.shotId, c.shot.id);
    EXPECT_EQ(camera.body, "LF");
    EXPECT_EQ(camera.sensorMm, (PrevizSensor{36.7, 25.5}));
    EXPECT_EQ(camera.focusDistanceM, camera.position.z);
    EXPECT_EQ(camera.lookAt.x, 0);
    EXPECT_EQ(camera.lookAt.z, -0.5);
    EXPECT_EQ(camera.move, c.shot.move);
    EXPECT_TRUE(camera.warnings.empty());
}

// The camera's x cycles every five positions as (position mod 5 − 2) × 0.55, so index 5 returns to
// −1.10 and index 7 to 0. z follows the shot size: Master 7, Wide 10, Medium and TwoShot 3.5, Ots
// 2.2, Process 4.5, and the tight sizes 1.6. Height and preset follow the move: crane and jib sit
// 3.2 high, drone 8.0 top, handheld 1.35, others 1.55 eye. Look-at height is 1.60 only for Close
// and Ecu. The stop is T2.8 by default; HighKey and the natural-light drone give T4.0, and LowKey
// gives T2.0 even on a drone. A missing lens becomes 35 mm.
INSTANTIATE_TEST_SUITE_P(
    Cases, Camera,
    ::testing::Values(CameraCase{"StaticMaster", shot(S::Master, "static", 27), 0,
                                 "(-1.10, 1.55, 7.00) look 1.20 T2.8 27mm eye"},
                      CameraCase{"DroneWideWithoutLens",
                                 shot(S::Wide, "drone", std::nullopt, L::Natural), 1,
                                 "(-0.55, 8.00, 10.00) look 1.20 T4.0 35mm top"},
                      CameraCase{"LowKeyDollyMedium", shot(S::Medium, "dolly", 50, L::LowKey), 2,
                                 "(0.00, 1.55, 3.50) look 1.20 T2.0 50mm eye"},
                      CameraCase{"HighKeyCraneTwoShot", shot(S::TwoShot, "crane", 40, L::HighKey),
                                 3, "(0.55, 3.20, 3.50) look 1.20 T4.0 40mm high"},
                      CameraCase{"HandheldOts", shot(S::Ots, "handheld", 65), 4,
                                 "(1.10, 1.35, 2.20) look 1.20 T2.8 65mm eye"},
                      CameraCase{"JibCloseWrapsTheFan", shot(S::Close, "jib", 85), 5,
                                 "(-1.10, 3.20, 1.60) look 1.60 T2.8 85mm high"},
                      CameraCase{"SteadicamEcu", shot(S::Ecu, "steadicam", 100), 6,
                                 "(-0.55, 1.55, 1.60) look 1.60 T2.8 100mm eye"},
                      CameraCase{"ProcessOnAVehicleRig", shot(S::Process, "vehicle-rig", 32), 7,
                                 "(0.00, 1.55, 4.50) look 1.20 T2.8 32mm eye"},
                      CameraCase{"InsertOnAnUnknownMove", shot(S::Insert, "slider", 60), 8,
                                 "(0.55, 1.55, 1.60) look 1.20 T2.8 60mm eye"},
                      CameraCase{"LowKeyDroneStaysAtT2", shot(S::Pov, "drone", 24, L::LowKey), 9,
                                 "(1.10, 8.00, 1.60) look 1.20 T2.0 24mm top"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, MovesTraceTheirPaths) {
    // Gimbal traces a three-point lateral path, with x going −1.2, 0, 1.2. Meanwhile z runs from
    // distance + 0.5 through the distance to distance − 0.3, which is 4.0, 3.5, 3.2 at 3.5 m.
    const PrevizCamera dolly = buildCamera(shot(S::Medium, "gimbal"), 2, nullptr);
    ASSERT_TRUE(dolly.path);
    EXPECT_EQ(*dolly.path,
              (std::vector<PrevizPoint>{{-1.2, 1.55, 4.0}, {0, 1.55, 3.5}, {1.2, 1.55, 3.2}}));

    // x 0.55, height 3.2, distance 3.5.
    const PrevizCamera crane = buildCamera(shot(S::TwoShot, "crane"), 3, nullptr);
    // The crane rises from 1.2 m at full distance to 4.0 m while closing in and halving x. That
    // gives 3.5 × 0.85 = 2.975 midway, then 3.5 × 0.7 = 2.45 and 0.55 / 2 = 0.275 at the end.
    ASSERT_TRUE(crane.path);
    ASSERT_EQ(crane.path->size(), 3u);
    EXPECT_EQ((*crane.path)[0], (PrevizPoint{0.55, 1.2, 3.5}));
    EXPECT_NEAR((*crane.path)[1].z, 2.975, 1e-12);
    EXPECT_NEAR((*crane.path)[2].x, 0.275, 1e-12);
    EXPECT_NEAR((*crane.path)[2].y, 4.0, 1e-12);
    EXPECT_NEAR((*crane.path)[2].z, 2.45, 1e-12);

    // These moves leave path as nullopt rather than holding an empty path.
    for (const char* move : {"static", "pan-tilt", "zoom", "handheld", "drone", "vehicle-rig"})
        EXPECT_FALSE(buildCamera(shot(S::Medium, move), 0, nullptr).path) << move;
}

// One wall-check case: a shot, its index (which sets the x offset) and a stage. The warnings are
// the exact expected strings, in order.
struct WallCase {
    const char* name;
    Shot shot;
    std::size_t position;
    PrevizStage stage;
    std::vector<std::string> warnings;
};

class Wall : public ::testing::TestWithParam<WallCase> {};

TEST_P(Wall, ChecksFrustumAndFocusAgainstTheWall) {
    const WallCase& c = GetParam();
    // The wall distance fits the camera's z plus a per-stage depth. On Austin that is 7 + 4.5 =
    // 11.5 and 1.6 + 4.5 = 6.1; on Atlanta 3.5 + 7 = 10.5; on Chicago 2.2 + 3 = 5.2.
    EXPECT_EQ(buildCamera(c.shot, c.position, &c.stage).warnings, c.warnings);
}

// The width check comes first. It reads FRUSTUM-WIDE when the lens sees past the usable width and
// FRUSTUM-MARGIN when the frame fits but uses most of it. FRUSTUM-TOP follows, then the
// depth-of-field note. That note becomes MOIRE-DOF on a coarse-pitch wall and prints ∞ as the far
// limit when focus lies past the hyperfocal distance.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wall,
    ::testing::Values(
        // Wall 11.5 m away; 15.2 m of 16 m usable; 27 mm sees 17.8 m; top of frame 6.1 m;
        // hyperfocal 8.7 m puts the far limit at 35.7 m.
        WallCase{"StaticMasterOnAustin",
                 shot(S::Master, "static", 27),
                 0,
                 previz_test::austin(),
                 {"FRUSTUM-WIDE: 27mm sees ~17.8m at the wall vs ~15.2m usable \u2014 lens will "
                  "see past the wall edge. Tighten to \u226533mm, push the camera in, or reframe "
                  "toward wall center.",
                  "FRUSTUM-TOP: frame reaches ~6.1m at the wall vs 5.5m panel height and no "
                  "ceiling \u2014 lower the camera/tilt, or plan a set-extension seam for the top "
                  "of frame.",
                  "DOF-NOTE: far focus limit 35.7m reaches the wall at 11.5m \u2014 panel "
                  "structure enters acceptable focus. Open to T1.7, pull focus distance to "
                  "\u22644.5m, or bring the subject downstage."}},
        // 17 mm at 10.5 m sees 22.7 of 24 m (94 %); focus 3.5 m is past the 3.46 m hyperfocal.
        WallCase{"WideLensNearTheEdgeOfAtlanta",
                 shot(S::Medium, "static", 17),
                 2,
                 previz_test::atlanta(),
                 {"FRUSTUM-MARGIN: framing uses 94% of usable wall width \u2014 no room for "
                  "operator drift; lock the frame or add a hybrid seam plan.",
                  "DOF-NOTE: far focus limit \u221e reaches the wall at 10.5m \u2014 panel "
                  "structure enters acceptable focus. Open to T1.7, pull focus distance to "
                  "\u22642.3m, or bring the subject downstage."}},
        // Coarse 2.8 mm pitch 5.2 m away: the far limit 7.8 m brings moiré into focus.
        WallCase{"ShortLensCloseToChicago",
                 shot(S::Ots, "static", 16),
                 2,
                 previz_test::chicago(),
                 {"FRUSTUM-WIDE: 16mm sees ~11.9m at the wall vs ~8.8m usable \u2014 lens will "
                  "see past the wall edge. Tighten to \u226522mm, push the camera in, or reframe "
                  "toward wall center.",
                  "FRUSTUM-TOP: frame reaches ~4.9m at the wall vs 4m panel height and no "
                  "ceiling \u2014 lower the camera/tilt, or plan a set-extension seam for the top "
                  "of frame.",
                  "MOIRE-DOF: far focus limit 7.8m reaches the wall at 5.2m \u2014 panel "
                  "structure enters acceptable focus on 16.0mm/2.8mm pitch (high moir\u00e9 "
                  "exposure). Open to T1.7, pull focus distance to \u22641.7m, or bring the "
                  "subject downstage."}},
        // 85 mm close-up: 1.3 m seen, far limit 1.63 m never reaches the wall 6.1 m away.
        WallCase{
            "LongLensCloseUpIsClean", shot(S::Close, "static", 85), 2, previz_test::austin(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Notes are trimmed and cut to 160 characters. A VFX need other than None adds its tag, and a
// crowd above 20 adds the crowd line. A crowd of exactly 20, None and whitespace-only notes add
// nothing.
TEST(Camera, ShotAnnotationsFollowTheWallChecks) {
    Shot s = shot(S::Close, "static", 85);
    s.notes = std::string("  ") + std::string(170, 'x') + "  ";
    s.vfxNeed = VfxNeed::SetExtension;
    s.crowdSize = 21;
    const auto warnings = buildCamera(s, 2, nullptr).warnings;
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "NOTES: " + std::string(160, 'x'));
    EXPECT_EQ(warnings[1], "VFX tag: set-extension \u2014 budget will price post accordingly.");
    EXPECT_EQ(warnings[2], "Crowd ~21 \u2014 protect BG holding / volume edge.");

    s.notes = "   ";
    s.vfxNeed = VfxNeed::None;
    s.crowdSize = 20;
    EXPECT_TRUE(buildCamera(s, 2, nullptr).warnings.empty());

    // On the wall the annotations come after the wall checks.
    Shot master = shot(S::Master, "static", 27);
    master.notes = "hold for sunset";
    const PrevizStage stage = previz_test::austin();
    const auto onWall = buildCamera(master, 0, &stage).warnings;
    ASSERT_EQ(onWall.size(), 4u);
    // rfind from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(onWall[0].rfind("FRUSTUM-WIDE: ", 0), 0u);
    EXPECT_EQ(onWall[3], "NOTES: hold for sunset");
}

}  // namespace
}  // namespace orvex::core
