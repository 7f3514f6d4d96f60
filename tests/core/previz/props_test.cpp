/*
 * Tests placeProps, which turns a scene's flags and environment, the plan's methodology and a
 * floor extent into prop entities. The parameterised cases print each prop's preset and floor
 * position to two decimals with describe and compare the list with an expected one, so they pin
 * both which props are chosen and where. The cases show at most four props, furniture-block added
 * when fewer than two other props qualify, and the wet zone appearing only when the plan uses the
 * wall. Some positions scale with the extent: fire-pit sits at (3.30, 2.80) on 5.5 x 4 and at
 * (2.40, 2.10) on 4 x 3, six and seven tenths of each. furniture-block stays at (-0.70, -0.80) on
 * both. The last two tests check the fire note, labels and ids.
 */
#include "core/previz/props.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "previz_fixtures.hpp"

namespace orvex::core {
namespace {

using previz_test::scene;
using E = EnvironmentClass;
using F = FlagCode;
using M = Methodology;

// "crash-pad (-4.40, -2.40)": preset and floor position.
std::string describe(const PrevizEntity& e) {
    // Printing to two decimals lets float positions compare as plain strings without a tolerance;
    // 120 bytes is enough for a preset name and two numbers.
    char buf[120];
    std::snprintf(buf, sizeof buf, "%s (%.2f, %.2f)", e.presetKey.c_str(), e.position.x,
                  e.position.z);
    return buf;
}

struct PropCase {
    const char* name;
    Scene scene;
    // An empty methodology means the scene has no plan, which the last case uses.
    std::optional<Methodology> methodology;
    PropExtent extent;
    std::vector<std::string> props;
};

class Props : public ::testing::TestWithParam<PropCase> {};

// Besides the list, every prop must stand unrotated on the floor, at height 0.
TEST_P(Props, PicksTheFirstFourCandidatesInOrder) {
    const PropCase& c = GetParam();
    std::vector<std::string> got;
    for (const PrevizEntity& e : placeProps(c.scene, c.methodology, c.extent)) {
        EXPECT_EQ(e.kind, PrevizEntityKind::Prop);
        EXPECT_EQ(e.rotationDegY, 0);
        EXPECT_EQ(e.position.y, 0);
        got.push_back(describe(e));
    }
    EXPECT_EQ(got, c.props);
}

// Extent (5.5, 4) is the Austin floor (12 x 9 less half a metre); (4, 3) a room shell.
INSTANTIATE_TEST_SUITE_P(
    Cases, Props,
    ::testing::Values(
        PropCase{"FireStuntCrowdNightOnTheWall",
                 scene({}, {F::Stunt, F::Fire, F::Crowd}, E::OrdinaryExterior, TimeOfDay::Night),
                 M::Volume,
                 {5.5, 4},
                 {"fire-pit-practical (3.30, 2.80)", "crash-pad (-4.40, -2.40)",
                  "eyeline-stand (-1.50, 1.20)", "practical-lamp (-0.90, -0.50)"}},
        PropCase{"VehicleAlwaysGetsItsShell",
                 scene({}, {F::Stunt, F::Water, F::Fire}, E::Vehicle, TimeOfDay::Night),
                 M::Hybrid,
                 {5.5, 4},
                 {"fire-pit-practical (3.30, 2.80)", "wet-zone-tape (0.00, 3.20)",
                  "crash-pad (-4.40, -2.40)", "sedan-shell (0.00, 0.00)"}},
        PropCase{"QuietRoomGetsHeroFurniture",
                 scene(),
                 M::Practical,
                 {4, 3},
                 {"furniture-block (-0.70, -0.80)"}},
        PropCase{"OneCandidateAddsFurniture",
                 scene({}, {}, E::PeriodBuild),
                 M::Hybrid,
                 {5.5, 4},
                 {"console-foreground (0.80, -0.90)", "furniture-block (-0.70, -0.80)"}},
        PropCase{"TwoCandidatesNeedNoFurniture",
                 scene({}, {F::Crowd, F::NightExterior}),
                 M::Volume,
                 {5.5, 4},
                 {"eyeline-stand (-1.50, 1.20)", "practical-lamp (-0.90, -0.50)"}},
        PropCase{"WaterOffTheWallIsNoWetZone",
                 scene({}, {F::Water}),
                 M::Practical,
                 {4, 3},
                 {"furniture-block (-0.70, -0.80)"}},
        PropCase{"WithoutAPlanNothingIsOnTheWall",
                 scene({}, {F::Water, F::Fire}),
                 std::nullopt,
                 {4, 3},
                 {"fire-pit-practical (2.40, 2.10)", "furniture-block (-0.70, -0.80)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same fire flag gives different advice depending on the methodology: Hybrid keeps the flame
// away from the wall, while AiAssist gets a general safety note.
TEST(Props, FireAdviceDependsOnTheWall) {
    const Scene fire = scene({}, {F::Fire});
    EXPECT_EQ(placeProps(fire, M::Hybrid, {5.5, 4})[0].note,
              "Flame stays OUTSIDE panel clearance \u2014 practical insert unit downstage; wall "
              "renders the wide fire.");
    EXPECT_EQ(placeProps(fire, M::AiAssist, {5.5, 4})[0].note,
              "Fire marshal sign-off; safety perimeter dressed into set.");
}

// Ids count the props in output order, so the vehicle shell, placed before the crowd stands, is
// pvz_prop_0.
TEST(Props, EntitiesCarryLabelsNotesAndIds) {
    const auto props = placeProps(scene({}, {F::Crowd}, E::Vehicle), M::Volume, {5.5, 4});
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(props[0].id, "pvz_prop_0");
    EXPECT_EQ(props[0].label, "Process vehicle shell");
    EXPECT_EQ(props[0].note, "Wheels chocked; interactive light rig references wall content.");
    EXPECT_EQ(props[1].id, "pvz_prop_1");
    EXPECT_EQ(props[1].label, "Core-crowd eyeline stands \u00d73");
    EXPECT_EQ(props[1].note,
              "Real core crowd interacts here; depth extension (wall or AI tiling) "
              "begins behind this line.");
}

}  // namespace
}  // namespace orvex::core
