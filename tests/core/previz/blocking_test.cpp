/*
 * Checks the blocking step in two parts. blockingMode reads a Scene and picks one BlockingMode,
 * and placePerformers turns a scene, a mode and an optional floor size into Actor entities. Each
 * placement case feeds in the mode that the scene itself yields, then flattens every entity
 * through describe, so a whole layout is compared as an ordered list of strings. The separate
 * tests pass the mode in directly, which ties the notes, walk paths and ids to the mode rather
 * than to the scene's content.
 */
#include "core/previz/blocking.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "previz_fixtures.hpp"

namespace orvex::core {
namespace {

using previz_test::scene;
using F = FlagCode;

// "ANA sit (-0.80, -0.60) 90.0": label, pose, floor position and rotation.
std::string describe(const PrevizEntity& e) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s %s (%.2f, %.2f) %.1f", e.label.c_str(), e.presetKey.c_str(),
                  e.position.x, e.position.z, e.rotationDegY + 0.0);
    return buf;
}

// One named blockingMode expectation. The name becomes the gtest case name through the generator
// lambda that closes the instantiation.
struct ModeCase {
    const char* name;
    Scene scene;
    BlockingMode mode;
};

class Mode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(Mode, ReadsTheSceneInPriorityOrder) {
    EXPECT_EQ(blockingMode(GetParam().scene), GetParam().mode);
}

// Two speaking characters, shared by the mode cases that vary only the flags, the synopsis and the
// last fixture argument.
const std::vector<std::string> kPair{"ANA", "BEN"};

// The cases fix the order in which the mode is read. Any of Stunt, Fight or Destruction gives
// Action, even when the synopsis has a walk. Next, a whole-word move in the synopsis, matched
// without case (WALKS and descends, but not walkway), or the Crowd flag gives Movement. Otherwise
// two or more voices with six of the last argument give Dialogue, while five, or one voice with
// twelve, fall to Ensemble.
INSTANTIATE_TEST_SUITE_P(
    Cases, Mode,
    ::testing::Values(
        ModeCase{"StuntIsAction", scene(kPair, {F::Stunt}), BlockingMode::Action},
        ModeCase{"FightIsAction", scene(kPair, {F::Fight}), BlockingMode::Action},
        ModeCase{"DestructionBeatsAWalk",
                 scene(kPair, {F::Destruction}, {}, TimeOfDay::Day, "Ana walks away.", 9),
                 BlockingMode::Action},
        ModeCase{"WalkInSynopsis",
                 scene(kPair, {}, {}, TimeOfDay::Day, "Ana WALKS to the pier.", 9),
                 BlockingMode::Movement},
        ModeCase{"DescendsInSynopsis", scene(kPair, {}, {}, TimeOfDay::Day, "He descends."),
                 BlockingMode::Movement},
        ModeCase{"WalkwayIsNotAWalk",
                 scene(kPair, {}, {}, TimeOfDay::Day, "A walkway over the harbour.", 6),
                 BlockingMode::Dialogue},
        ModeCase{"CrowdMoves", scene(kPair, {F::Crowd}), BlockingMode::Movement},
        ModeCase{"SixLinesTwoVoicesIsDialogue", scene(kPair, {}, {}, TimeOfDay::Day, "", 6),
                 BlockingMode::Dialogue},
        ModeCase{"FiveLinesIsEnsemble", scene(kPair, {}, {}, TimeOfDay::Day, "", 5),
                 BlockingMode::Ensemble},
        ModeCase{"OneVoiceIsEnsemble", scene({"ANA"}, {}, {}, TimeOfDay::Day, "", 12),
                 BlockingMode::Ensemble}),
    [](const auto& info) { return std::string(info.param.name); });

// floor is handed straight to placePerformers, and nullopt means its default floor. placed lists
// the expected describe strings in output order.
struct PlacementCase {
    const char* name;
    Scene scene;
    std::optional<FloorSize> floor;
    std::vector<std::string> placed;
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, PlacesEveryPerformerForTheMode) {
    const PlacementCase& c = GetParam();
    std::vector<std::string> got;
    // Every returned entity must be an Actor standing on the floor (y = 0). Order matters because
    // the vector comparison below runs element by element.
    for (const PrevizEntity& e : placePerformers(c.scene, blockingMode(c.scene), c.floor)) {
        EXPECT_EQ(e.kind, PrevizEntityKind::Actor);
        EXPECT_EQ(e.position.y, 0);
        got.push_back(describe(e));
    }
    EXPECT_EQ(got, c.placed);
}

// Seven voices for the overflow case. A1 and A2 become the dialogue pair, A3 to A6 fill the
// witness row, and A7 gets no entity at all.
const std::vector<std::string> kSeven{"A1", "A2", "A3", "A4", "A5", "A6", "A7"};

// Ensemble arcs step 0.55 rad centred on zero, and each rotation is the angle in degrees with its
// sign flipped; the z values fit 2.2 cos θ − 1. For example, CAL at 0.55 rad gives x = 2.2 × sin
// 0.55 ≈ 1.15, z ≈ 0.88 and rotation −31.5°. Dialogue pairs stand 1.6 m apart at (∓0.80, −0.60),
// turned ±90° to face each other, and witnesses face 180°. In movement, the first two take
// walk-cycle and later performers stand 1.5 m along the same row.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        // Ensemble of two: angles -0.275 and 0.275 rad on a 2.2 m arc.
        PlacementCase{"NoCharactersPlacesTwoStandIns",
                      scene(),
                      std::nullopt,
                      {"PERFORMER A stand-neutral (-0.60, 1.12) 15.8",
                       "PERFORMER B stand-neutral (0.60, 1.12) -15.8"}},
        PlacementCase{"SeatedDialogueThreeHander",
                      scene({"ANA", "BEN", "CAL"}, {}, {}, TimeOfDay::Day,
                            "Ana sits across the table from Ben.", 8),
                      std::nullopt,
                      {"ANA sit (-0.80, -0.60) 90.0", "BEN sit (0.80, -0.60) -90.0",
                       "CAL stand-neutral (-0.70, 1.20) 180.0"}},
        // Witnesses step 1.4 m apart from -0.7; the sixth (3.5) is held at the 3 m edge.
        PlacementCase{
            "OnlySixOfSevenArePlaced",
            scene(kSeven, {}, {}, TimeOfDay::Day, "", 10),
            std::nullopt,
            {"A1 stand-neutral (-0.80, -0.60) 90.0", "A2 stand-neutral (0.80, -0.60) -90.0",
             "A3 stand-neutral (-0.70, 1.20) 180.0", "A4 stand-neutral (0.70, 1.20) 180.0",
             "A5 stand-neutral (2.10, 1.20) 180.0", "A6 stand-neutral (3.00, 1.20) 180.0"}},
        // m = -2.5 .. 2.5: x = 1.8 m, z = -0.4 + 0.9 |m|, inside |x| <= 2, |z| <= 1.5.
        PlacementCase{
            "ActionClampedToAFiveByFourFloor",
            scene({"A1", "A2", "A3", "A4", "A5", "A6"}, {F::Fight}),
            FloorSize{5, 4},
            {"A1 action-ready (-2.00, 1.50) 60.0", "A2 action-ready (-2.00, 0.95) 60.0",
             "A3 stand-neutral (-0.90, 0.05) 60.0", "A4 stand-neutral (0.90, 0.05) -60.0",
             "A5 stand-neutral (2.00, 0.95) -60.0", "A6 stand-neutral (2.00, 1.50) -60.0"}},
        PlacementCase{"MovementOnTheDefaultFloor",
                      scene({"ANA", "BEN", "CAL"}, {}, {}, TimeOfDay::Day, "Ana walks in."),
                      std::nullopt,
                      {"ANA walk-cycle (-2.10, -1.50) 45.0", "BEN walk-cycle (-1.20, 1.00) 0.0",
                       "CAL stand-neutral (0.30, 1.00) 0.0"}},
        PlacementCase{"SeatedEnsembleSitsTheFirstTwo",
                      scene({"ANA", "BEN", "CAL"}, {}, {}, TimeOfDay::Day, "A pew.", 2),
                      std::nullopt,
                      {"ANA sit (-1.15, 0.88) 31.5", "BEN sit (0.00, 1.20) 0.0",
                       "CAL stand-neutral (1.15, 0.88) -31.5"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The mode is passed in rather than derived, so these notes depend on the mode alone. An empty
// floor argument {} is nullopt, the default floor.
TEST(Placement, NotesFollowTheMode) {
    const auto dialogue = placePerformers(
        scene({"ANA", "BEN", "CAL"}, {}, {}, TimeOfDay::Day, "", 8), BlockingMode::Dialogue, {});
    EXPECT_EQ(dialogue[0].note,
              "Primary dialogue pair \u2014 1.6m conversational axis, eyeline height 1.6m.");
    EXPECT_EQ(dialogue[2].note, "Witness position \u2014 keep clear of the 180\u00b0 line.");

    const auto action = placePerformers(scene({"ANA"}), BlockingMode::Action, {});
    EXPECT_EQ(action[0].note,
              "Blocked inside the protected performance floor \u2014 verify run-up room against "
              "clearance envelope before wall content locks.");

    const auto ensemble = placePerformers(scene({"ANA"}), BlockingMode::Ensemble, {});
    // Ensemble leaves both optional fields empty: no note and no walk path.
    EXPECT_FALSE(ensemble[0].note.has_value());
    EXPECT_FALSE(ensemble[0].walkPath.has_value());
}

TEST(Placement, WalkPathsStayInsideTheProtectedFloor) {
    // 5 x 4 floor: ax 2, az 1.5. The lead walks (-1.4, -0.9) -> centre -> (1, 1.05); the second
    // performer walks from (-0.8, 0.6) to (0.5, -0.5); the third has no path.
    const auto actors =
        placePerformers(scene({"ANA", "BEN", "CAL"}), BlockingMode::Movement, FloorSize{5, 4});
    // The endpoints fit fractions of the half-extents. The lead starts at −0.7 ax, −0.6 az, which
    // is (−1.4, −0.9), and ends at 0.5 ax, 0.7 az, which is (1, 1.05). The same fractions give the
    // (−2.10, −1.50) start in the default-floor placement case.
    ASSERT_EQ(actors.size(), 3u);
    ASSERT_TRUE(actors[0].walkPath);
    const std::vector<PrevizPoint> lead = *actors[0].walkPath;
    ASSERT_EQ(lead.size(), 3u);
    // Scaled points are compared within 1e-12, while the centre and the second performer's end
    // point are expected exactly and use EXPECT_EQ.
    EXPECT_NEAR(lead[0].x, -1.4, 1e-12);
    EXPECT_NEAR(lead[0].z, -0.9, 1e-12);
    EXPECT_EQ(lead[1], (PrevizPoint{0, 0, 0}));
    EXPECT_NEAR(lead[2].x, 1.0, 1e-12);
    EXPECT_NEAR(lead[2].z, 1.05, 1e-12);
    EXPECT_EQ(actors[0].note,
              "Walk path stays inside the practical floor \u2014 never let a move "
              "carry an actor into wall clearance.");

    ASSERT_TRUE(actors[1].walkPath);
    ASSERT_EQ(actors[1].walkPath->size(), 2u);
    EXPECT_NEAR((*actors[1].walkPath)[0].x, -0.8, 1e-12);
    EXPECT_NEAR((*actors[1].walkPath)[0].z, 0.6, 1e-12);
    EXPECT_EQ((*actors[1].walkPath)[1], (PrevizPoint{0.5, 0, -0.5}));
    // Only the lead carries the floor note; the second performer has a path but no note.
    EXPECT_FALSE(actors[1].note.has_value());
    EXPECT_FALSE(actors[2].walkPath.has_value());
}

// Actor ids are pvz_actor_ followed by the zero-based index in output order.
TEST(Placement, IdsCountFromZero) {
    const auto actors = placePerformers(scene({"ANA", "BEN"}), BlockingMode::Ensemble, {});
    EXPECT_EQ(actors[0].id, "pvz_actor_0");
    EXPECT_EQ(actors[1].id, "pvz_actor_1");
}

}  // namespace
}  // namespace orvex::core
