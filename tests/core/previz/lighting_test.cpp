/*
 * Checks buildLighting, which gives a scene a four-light setup in a fixed order (key, fill, back,
 * ambient) plus a note on how the LED wall interacts with it. Time of day picks the colour
 * temperatures. The methodology decides whether the wall counts, and with it the fill and ambient
 * levels and the notes. The first shot's lighting preset scales or retunes single lights, and the
 * optional stage changes the wording of the per-light notes.
 */
#include "core/previz/lighting.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "previz_fixtures.hpp"

namespace orvex::core {
namespace {

using E = EnvironmentClass;
using L = LightingPreset;
using M = Methodology;
using T = TimeOfDay;

// "fill 0.25 3500K": role, intensity and colour temperature.
std::vector<std::string> describe(const PrevizLighting& lighting) {
    std::vector<std::string> out;
    for (const PrevizLight& l : lighting.setup) {
        // %.4f keeps the four decimals that the scaled levels need (0.2025, 0.3375), and %g prints
        // whole kelvin values without decimals.
        char buf[80];
        std::snprintf(buf, sizeof buf, "%s %.4f %gK", std::string(toString(l.role)).c_str(),
                      l.intensity, l.colorTempK);
        out.push_back(buf);
    }
    return out;
}

// Only the time, environment and optional first-shot preset vary here; methodology and stage are
// passed to buildLighting separately.
Scene lit(T time, E environment = E::OrdinaryInterior, std::optional<L> firstShot = {}) {
    Scene s = previz_test::scene({}, {}, environment, time);
    if (firstShot)
        s.suggestedShots = {previz_test::shot(ShotSize::Master, "static", 27, *firstShot)};
    return s;
}

const std::string kPractical =
    "Practical scene \u2014 standard three-point; no panel interaction to manage.";
const std::string kNight =
    "Wall provides believable night ambience and reflections \u2014 use it as the "
    "fill/environment layer and key from the practical side with a motivated warm source; keep "
    "skin off pure panel color with the back edge.";
const std::string kVehicle =
    "Wall drives interactive light on glass and faces \u2014 let panel content do the travel "
    "lighting, add only a soft practical key through the windshield axis.";
const std::string kDay =
    "Day look exceeds panel nit output: key with practical daylight fixtures, use the wall "
    "strictly for ambience/reflections, and verify white-balance drift on skin at the test day.";
const std::string kVolumePreset =
    "Shot lighting preset: volume-interactive \u2014 wall carries ambience; keep key soft and "
    "matched to panel content.";

// methodology and stage are optional so the cases can cover a missing plan and a missing stage.
// lights holds describe's strings, and interaction holds the expected volumeInteractionNote.
struct LightingCase {
    const char* name;
    Scene scene;
    std::optional<Methodology> methodology;
    std::optional<PrevizStage> stage;
    std::vector<std::string> lights;
    std::string interaction;
};

class Lighting : public ::testing::TestWithParam<LightingCase> {};

// LowKey sets the key to 0.7 and multiplies fill by 0.45 (0.45 × 0.45 = 0.2025). HighKey
// multiplies fill and ambient by 1.35 (0.25 → 0.3375, 0.5 → 0.675). NightPractical warms the key
// to 2800 K and sets ambient to 0.15 at 6500 K. On the wall, a Vehicle environment gets the
// vehicle note, Night or Dusk the night note, and the VolumeInteractive preset its own note. Other
// wall scenes get the day note, stage or not.
TEST_P(Lighting, SetsFourLightsAndTheWallNote) {
    const LightingCase& c = GetParam();
    // &*c.stage gives the pointer buildLighting takes, or nullptr when the case has no stage.
    const PrevizLighting lighting =
        buildLighting(c.scene, c.methodology, c.stage ? &*c.stage : nullptr);
    EXPECT_EQ(describe(lighting), c.lights);
    EXPECT_EQ(lighting.volumeInteractionNote, c.interaction);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Lighting,
    ::testing::Values(
        LightingCase{
            "PracticalDay",
            lit(T::Day),
            M::Practical,
            std::nullopt,
            {"key 1.0000 5600K", "fill 0.4500 5900K", "back 0.6000 5600K", "ambient 0.3000 6000K"},
            kPractical},
        LightingCase{
            "NoPlanIsPractical",
            lit(T::Continuous),
            std::nullopt,
            previz_test::atlanta(),
            {"key 1.0000 5600K", "fill 0.4500 5900K", "back 0.6000 5600K", "ambient 0.3000 6000K"},
            kPractical},
        LightingCase{
            "VolumeNight",
            lit(T::Night),
            M::Volume,
            previz_test::atlanta(),
            {"key 1.0000 3200K", "fill 0.2500 3500K", "back 0.6000 4000K", "ambient 0.5000 3800K"},
            kNight},
        LightingCase{
            "DuskCountsAsNight",
            lit(T::Dusk),
            M::Practical,
            std::nullopt,
            {"key 1.0000 3200K", "fill 0.4500 3500K", "back 0.6000 4000K", "ambient 0.3000 3800K"},
            kPractical},
        LightingCase{
            "HybridDawnVehicle",
            lit(T::Dawn, E::Vehicle),
            M::Hybrid,
            previz_test::austin(),
            {"key 1.0000 4300K", "fill 0.2500 4600K", "back 0.6000 5600K", "ambient 0.5000 6000K"},
            kVehicle},
        LightingCase{
            "MagicHourIsDawn",
            lit(T::MagicHour),
            M::Volume,
            std::nullopt,
            {"key 1.0000 4300K", "fill 0.2500 4600K", "back 0.6000 5600K", "ambient 0.5000 6000K"},
            kDay},
        LightingCase{
            "LowKeyFirstShot",
            lit(T::Day, E::OrdinaryInterior, L::LowKey),
            M::Practical,
            std::nullopt,
            {"key 0.7000 5600K", "fill 0.2025 5900K", "back 0.6000 5600K", "ambient 0.3000 6000K"},
            kPractical},
        LightingCase{
            "HighKeyOnTheWall",
            lit(T::Day, E::OrdinaryInterior, L::HighKey),
            M::Volume,
            previz_test::austin(),
            {"key 1.0000 5600K", "fill 0.3375 5900K", "back 0.6000 5600K", "ambient 0.6750 6000K"},
            kDay},
        LightingCase{
            "NightPracticalFirstShot",
            lit(T::Night, E::OrdinaryInterior, L::NightPractical),
            M::Hybrid,
            previz_test::austin(),
            {"key 1.0000 2800K", "fill 0.2500 3500K", "back 0.6000 4000K", "ambient 0.1500 6500K"},
            kNight},
        LightingCase{
            "VolumeInteractiveOnTheWall",
            lit(T::Night, E::OrdinaryInterior, L::VolumeInteractive),
            M::Volume,
            std::nullopt,
            {"key 1.0000 3200K", "fill 0.2500 3500K", "back 0.6000 4000K", "ambient 0.5000 3800K"},
            kVolumePreset},
        LightingCase{
            "VolumeInteractiveOffTheWall",
            lit(T::Day, E::OrdinaryInterior, L::VolumeInteractive),
            M::AiAssist,
            std::nullopt,
            {"key 1.0000 5600K", "fill 0.4500 5900K", "back 0.6000 5600K", "ambient 0.3000 6000K"},
            kPractical}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lighting, NotesAndPositionsForEachRole) {
    // Austin's ambient note reports no ceiling panels, while Atlanta's credits wall plus ceiling.
    const PrevizStage austin = previz_test::austin();
    const PrevizStage atlanta = previz_test::atlanta();
    // A wall day look with a LowKey first shot. Each role has a fixed position, and the preset
    // appends the low-key bias to the key note.
    const auto day = buildLighting(lit(T::Day, E::OrdinaryInterior, L::LowKey), M::Volume, &austin);
    ASSERT_EQ(day.setup.size(), 4u);
    EXPECT_EQ(day.setup[0].position, (PrevizPoint{-2.6, 2.4, 2}));
    EXPECT_EQ(day.setup[1].position, (PrevizPoint{2.4, 1.8, 1.6}));
    EXPECT_EQ(day.setup[2].position, (PrevizPoint{0.6, 2.8, -2.6}));
    EXPECT_EQ(day.setup[3].position, (PrevizPoint{0, 4, 0}));
    EXPECT_EQ(day.setup[0].note,
              "Key from the practical side at 45\u00b0; wall never keys faces "
              "on day looks. (low-key bias)");
    EXPECT_EQ(day.setup[1].note,
              "Reduced fill \u2014 the wall contributes real ambient wrap; "
              "trim rather than add.");
    EXPECT_EQ(day.setup[2].note,
              "Edge/backlight separates actors from the wall image \u2014 "
              "critical for seam invisibility on mediums.");
    EXPECT_EQ(day.setup[3].note,
              "Wall supplies side ambience \u2014 no ceiling panels on this "
              "stage, so top ambience comes from practical space light.");

    const auto ceiling = buildLighting(lit(T::Night), M::Hybrid, &atlanta);
    EXPECT_EQ(ceiling.setup[0].note, "Practical-motivated warm key from the source-in-frame side.");
    EXPECT_EQ(ceiling.setup[3].note,
              "Wall + ceiling panels supply environment ambience; measure "
              "on skin, not on the meter alone.");

    // On a Practical plan the notes keep the plain wording even with a stage given, and the
    // NightPractical key note names the time of day.
    const auto practical = buildLighting(lit(T::Night, E::OrdinaryInterior, L::NightPractical),
                                         M::Practical, &atlanta);
    EXPECT_EQ(practical.setup[0].note, "Warm practical key (night)");
    EXPECT_EQ(practical.setup[1].note, "Bounce fill, one stop under key.");
    EXPECT_EQ(practical.setup[2].note, "Edge/backlight separates actors from the background.");
    EXPECT_EQ(practical.setup[3].note, "Soft top ambience matched to environment.");
}

}  // namespace
}  // namespace orvex::core
