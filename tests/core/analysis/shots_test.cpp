/*
 * Checks shot suggestion and user-added shots against fixed scenes. The cover and makeScene
 * helpers build one wheelhouse scene, numbered 4, from a compact description. suggestShots is then
 * compared, shot by shot, with one-line text from describe, or with fields checked directly. The
 * user-shot tests pin how codes, ids, defaults and summaries come out. A fixed clock and a
 * scripted random source keep the generated ids repeatable.
 */
#include "core/analysis/shots.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex::core {
namespace {

// Holds only the scene inputs the coverage rules vary. The defaults give a one-eighth-page
// ordinary daytime interior with no cast, dialogue or flags.
struct CoverageScene {
    std::vector<std::string> cast;
    int dialogueLines = 0;
    int pageEighths = 1;
    EnvironmentClass env = EnvironmentClass::OrdinaryInterior;
    std::vector<FlagCode> flags;
    TimeOfDay time = TimeOfDay::Day;
};

// Builds a CoverageScene in positional order, so a case only has to spell out the trailing
// arguments it changes.
CoverageScene cover(std::vector<std::string> cast, int dialogueLines, int pageEighths,
                    EnvironmentClass env = EnvironmentClass::OrdinaryInterior,
                    std::vector<FlagCode> flags = {}, TimeOfDay time = TimeOfDay::Day) {
    return {std::move(cast), dialogueLines, pageEighths, env, std::move(flags), time};
}

// Every scene shares the id scn_004 and index 4. The expected codes such as 4-A and ids such as
// sht_scn_004_1 come from these two values.
Scene makeScene(const CoverageScene& c) {
    Scene s;
    s.id = "scn_004";
    s.index = 4;
    s.heading = "INT. FISHING TRAWLER - WHEELHOUSE - DAY";
    s.intExt = IntExt::Int;
    s.location = "Fishing Trawler — Wheelhouse";
    s.timeOfDay = c.time;
    s.pageEighths = c.pageEighths;
    s.characters = c.cast;
    s.dialogueLines = c.dialogueLines;
    s.environmentClass = c.env;
    // Each flag gets an empty second field and a fixed 0.9 third value, so the tests vary only
    // which flags are present.
    for (FlagCode f : c.flags) s.flags.push_back({f, {}, 0.9});
    return s;
}

// "4-A MASTER static simple 27mm 45min [ANA BEN]"
std::string describe(const Shot& s) {
    std::string out = s.code + " " + std::string(toString(s.size)) + " " + s.move + " " +
                      std::string(toString(s.complexity)) + " " + std::to_string(lensOrDefault(s)) +
                      "mm " + std::to_string(s.setupMinutes) + "min [";
    // Joins the on-camera names with single spaces and no trailing separator. An empty list gives
    // [].
    for (std::size_t i = 0; i < s.onCamera.size(); ++i) out += (i ? " " : "") + s.onCamera[i];
    return out + "]";
}

struct CoverageCase {
    const char* name;
    CoverageScene scene;
    std::vector<std::string> shots;
};

// The parameter is the whole case, so each instance carries its own scene and expected list.
class Coverage : public ::testing::TestWithParam<CoverageCase> {};

TEST_P(Coverage, SuggestsShotsInTableOrder) {
    const CoverageCase& c = GetParam();
    std::vector<std::string> got;
    // Comparing whole vectors checks the count and the order of shots as well as their content.
    for (const Shot& s : suggestShots(makeScene(c.scene))) got.push_back(describe(s));
    EXPECT_EQ(got, c.shots);
}

// The cases read as rules. A one-person cast gets no OTS or close. Two dialogue lines give a
// master only. Six eighths adds a wide. A vehicle adds a process shot on the first two cast
// members. In EveryRuleNineShots the master lists only four of the five names, and the Stunt flag
// raises every non-rig shot to moderate.
INSTANTIATE_TEST_SUITE_P(
    Cases, Coverage,
    ::testing::Values(
        CoverageCase{"TwoHanderInterior",
                     cover({"ANA", "BEN"}, 8, 3),
                     {"4-A MASTER static simple 27mm 45min [ANA BEN]",
                      "4-B MEDIUM static simple 50mm 25min [ANA]",
                      "4-C MEDIUM static simple 50mm 25min [BEN]",
                      "4-D OTS static simple 65mm 20min [ANA BEN]",
                      "4-E CLOSE static simple 85mm 20min [ANA]"}},
        CoverageCase{"OneCharacterGetsNoOtsOrClose",
                     cover({"ANA"}, 10, 3),
                     {"4-A MASTER static simple 27mm 45min [ANA]",
                      "4-B MEDIUM static simple 50mm 25min [ANA]"}},
        CoverageCase{"TwoDialogueLinesGetNoCoverage",
                     cover({"ANA", "BEN"}, 2, 1),
                     {"4-A MASTER static simple 27mm 45min [ANA BEN]"}},
        CoverageCase{
            "NoCharactersMasterOnly", cover({}, 0, 1), {"4-A MASTER static simple 27mm 45min []"}},
        CoverageCase{"LongInteriorGetsWide",
                     cover({"ANA"}, 0, 6),
                     {"4-A MASTER static simple 27mm 45min [ANA]",
                      "4-B WIDE static simple 21mm 30min [ANA]"}},
        CoverageCase{"FightMasterIsHandheldModerate",
                     cover({"ANA"}, 0, 1, EnvironmentClass::OrdinaryInterior, {FlagCode::Fight}),
                     {"4-A MASTER handheld moderate 27mm 45min [ANA]"}},
        CoverageCase{"VehicleProcessOnRig",
                     cover({"ANA", "BEN", "CAL"}, 0, 1, EnvironmentClass::Vehicle),
                     {"4-A MASTER static simple 27mm 45min [ANA BEN CAL]",
                      "4-B WIDE static simple 21mm 30min [ANA BEN]",
                      "4-C PROCESS vehicle-rig complex 35mm 40min [ANA BEN]"}},
        CoverageCase{"EveryRuleNineShots",
                     cover({"ANA", "BEN", "CAL", "DEE", "EVE"}, 7, 2, EnvironmentClass::Vehicle,
                           {FlagCode::Stunt, FlagCode::Fire, FlagCode::Aerial}),
                     {"4-A MASTER handheld moderate 27mm 45min [ANA BEN CAL DEE]",
                      "4-B WIDE static moderate 21mm 30min [ANA BEN]",
                      "4-C MEDIUM static moderate 50mm 25min [ANA]",
                      "4-D MEDIUM static moderate 50mm 25min [BEN]",
                      "4-E OTS static moderate 65mm 20min [ANA BEN]",
                      "4-F CLOSE static moderate 85mm 20min [ANA]",
                      "4-G INSERT static moderate 100mm 25min []",
                      "4-H PROCESS vehicle-rig complex 35mm 40min [ANA BEN]",
                      "4-I WIDE drone complex 24mm 35min []"}},
        CoverageCase{
            "GoreGetsInsert",
            cover({}, 0, 1, EnvironmentClass::OrdinaryInterior, {FlagCode::GoreSfx}),
            {"4-A MASTER static simple 27mm 45min []", "4-B INSERT static simple 100mm 25min []"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An Impossible environment with a crowd flag gives every shot FullCg VFX and a crowd size of 40.
// Notes stay empty and userAdded stays false on each shot.
TEST(ShotSuggestion, IdsDescriptionsAndSceneWideAttributes) {
    const CoverageScene c = cover({"ANA", "BEN"}, 7, 2, EnvironmentClass::Impossible,
                                  {FlagCode::Crowd, FlagCode::PracticalFx, FlagCode::Aerial});
    const auto shots = suggestShots(makeScene(c));
    // The eight shots are master, wide, two mediums, OTS, close, insert and aerial. The insert
    // comes from PracticalFx and the aerial from the Aerial flag.
    ASSERT_EQ(shots.size(), 8u);
    const std::vector<std::string> descriptions = {
        "Master \u2014 full geography of fishing trawler \u2014 wheelhouse.",
        "Establishing wide \u2014 environment carries the frame.",
        "Coverage \u2014 ANA.",
        "Coverage \u2014 BEN.",
        "Over-the-shoulder \u2014 onto ANA.",
        "Close \u2014 ANA, key emotional beat.",
        "Insert \u2014 practical effect moment (must be photographed real).",
        "Aerial/high wide \u2014 scripted overhead perspective.",
    };
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const Shot& s = shots[i];
        // Suggested ids end in the shot's one-based position in the list, not in its letter code.
        EXPECT_EQ(s.id, "sht_scn_004_" + std::to_string(i + 1));
        EXPECT_EQ(s.sceneId, "scn_004");
        EXPECT_EQ(s.description, descriptions[i]);
        EXPECT_EQ(s.crowdSize, 40);
        EXPECT_EQ(s.vfxNeed, VfxNeed::FullCg);
        EXPECT_EQ(s.lightingPreset, LightingPreset::ThreePoint);
        EXPECT_EQ(s.notes, "");
        EXPECT_FALSE(s.userAdded);
    }
    // The drone shot is complex even though the crowd raises the other shots only to moderate.
    EXPECT_EQ(shots[7].complexity, ShotComplexity::Complex);   // drone
    EXPECT_EQ(shots[0].complexity, ShotComplexity::Moderate);  // crowd scene
}

struct ScenePresetCase {
    EnvironmentClass env;
    TimeOfDay time;
    VfxNeed vfx;
    LightingPreset lighting;
};

// Only Night switches the lighting to NightPractical. Dusk still gets ThreePoint, and PeriodBuild
// needs no VFX.
TEST(ShotSuggestion, VfxFollowsEnvironmentAndLightingFollowsNight) {
    const std::vector<ScenePresetCase> cases = {
        {EnvironmentClass::ExoticLocation, TimeOfDay::Night, VfxNeed::SetExtension,
         LightingPreset::NightPractical},
        {EnvironmentClass::Impossible, TimeOfDay::Dusk, VfxNeed::FullCg,
         LightingPreset::ThreePoint},
        {EnvironmentClass::PeriodBuild, TimeOfDay::Day, VfxNeed::None, LightingPreset::ThreePoint},
    };
    for (const auto& c : cases) {
        const CoverageScene cs = cover({"ANA", "BEN"}, 8, 1, c.env, {}, c.time);
        for (const Shot& s : suggestShots(makeScene(cs))) {
            EXPECT_EQ(s.vfxNeed, c.vfx) << s.code;
            EXPECT_EQ(s.lightingPreset, c.lighting) << s.code;
        }
    }
}

// --- user shots ---------------------------------------------------------------------------------

class ScriptedRandom final : public Random {
  public:
    explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
    // Cycles through the scripted values, so the single-value source used below returns 0.5 on
    // every call.
    double next() override { return values_.at(i_++ % values_.size()); }

  private:
    std::vector<double> values_;
    std::size_t i_ = 0;
};

// Only the code is set on each existing shot. The tests that use this rely on codes alone to
// decide the next letter.
Scene sceneWithCodes(const std::vector<std::string>& codes) {
    Scene s = makeScene(cover({"ANA", "BEN", "CAL"}, 8, 3));
    for (const auto& code : codes) {
        Shot shot;
        shot.code = code;
        s.suggestedShots.push_back(shot);
    }
    return s;
}

TEST(UserShots, NextCodeTakesFirstFreeLetter) {
    EXPECT_EQ(nextShotCode(sceneWithCodes({})), "4-A");
    // Deleted letters are reused, so the lowest unused letter wins over appending after E.
    EXPECT_EQ(nextShotCode(sceneWithCodes({"4-A", "4-D", "4-E"})), "4-B");  // B and C deleted
    std::vector<std::string> all;
    for (char c = 'A'; c <= 'Z'; ++c) all.push_back(std::string("4-") + c);
    // Once A to Z are all taken, the code falls back to a number, here 27.
    EXPECT_EQ(nextShotCode(sceneWithCodes(all)), "4-27");
}

TEST(UserShots, DefaultsFromSizeAlone) {
    const Scene scene = sceneWithCodes({"4-A", "4-B"});
    const FixedClock clock(1781870400000);  // base 36: mqkvmo00
    // Each of the four values produces one character of the id suffix, giving 0iza.
    ScriptedRandom random({0.0, 0.5, 0.999, 0.28});
    UserShotFields fields;
    fields.size = ShotSize::Close;
    const Shot s = newUserShot(scene, fields, clock, random);

    EXPECT_EQ(s.id, "sht_scn_004_u_mqkvmo00_0iza");
    EXPECT_EQ(s.sceneId, "scn_004");
    EXPECT_EQ(s.code, "4-C");
    EXPECT_EQ(s.size, ShotSize::Close);
    EXPECT_EQ(s.move, "static");
    EXPECT_EQ(s.description, "User shot \u2014 close \u00b7 Static");
    // With no cast given, the shot takes the first two of the scene's three characters.
    EXPECT_EQ(s.onCamera, (std::vector<std::string>{"ANA", "BEN"}));
    EXPECT_EQ(s.setupMinutes, 15);
    EXPECT_EQ(s.lensMm, 85);
    EXPECT_EQ(s.notes, "");
    // Close shots default to moderate complexity even though nothing in the fields asked for it.
    EXPECT_EQ(s.complexity, ShotComplexity::Moderate);
    EXPECT_EQ(s.crowdSize, 0);
    EXPECT_EQ(s.vfxNeed, VfxNeed::None);
    EXPECT_EQ(s.lightingPreset, LightingPreset::ThreePoint);
    EXPECT_TRUE(s.userAdded);
}

TEST(UserShots, GivenFieldsWinAndBlankDescriptionFallsBack) {
    const Scene scene = sceneWithCodes({});
    const FixedClock clock(0);
    ScriptedRandom random({0.5});
    UserShotFields fields;
    fields.size = ShotSize::TwoShot;
    fields.move = "crane";
    fields.description = "  Rising reveal  ";
    fields.setupMinutes = 90;
    fields.lensMm = 18;
    fields.notes = "Techno 30";
    fields.complexity = ShotComplexity::Hero;
    fields.crowdSize = 120;
    fields.vfxNeed = VfxNeed::SetExtension;
    fields.lightingPreset = LightingPreset::LowKey;
    const Shot s = newUserShot(scene, fields, clock, random);
    // A clock at zero gives 0 in the id's time part. The repeated 0.5 gives the same suffix
    // character four times.
    EXPECT_EQ(s.id, "sht_scn_004_u_0_iiii");
    // Leading and trailing spaces are trimmed from a given description.
    EXPECT_EQ(s.description, "Rising reveal");
    EXPECT_EQ(s.setupMinutes, 90);
    EXPECT_EQ(s.lensMm, 18);
    EXPECT_EQ(s.notes, "Techno 30");
    EXPECT_EQ(s.complexity, ShotComplexity::Hero);
    EXPECT_EQ(s.crowdSize, 120);
    EXPECT_EQ(s.vfxNeed, VfxNeed::SetExtension);
    EXPECT_EQ(s.lightingPreset, LightingPreset::LowKey);

    UserShotFields blank;
    blank.size = ShotSize::TwoShot;
    blank.move = "crane";
    blank.description = "   ";
    const Shot d = newUserShot(scene, blank, clock, random);
    // A description that is only spaces counts as blank. The fallback names the size in lower case
    // and the move through its label.
    EXPECT_EQ(d.description, "User shot \u2014 two-shot \u00b7 Crane");
    // Crane on a two-shot defaults to 75 minutes, and a two-shot to a 40 mm lens.
    EXPECT_EQ(d.setupMinutes, 75);
    EXPECT_EQ(d.lensMm, 40);
}

TEST(UserShots, DefaultSetupMinutes) {
    struct Case {
        const char* move;
        ShotSize size;
        int minutes;
    };
    // An unknown move such as teleport still yields minutes, and these depend on the size: 25 for
    // a close and 35 for a master.
    const Case cases[] = {
        {"static", ShotSize::Master, 25},  {"crane", ShotSize::Insert, 67},
        {"static", ShotSize::Insert, 12},  {"handheld", ShotSize::Ecu, 12},
        {"dolly", ShotSize::Wide, 55},     {"drone", ShotSize::Medium, 60},
        {"teleport", ShotSize::Close, 25}, {"teleport", ShotSize::Master, 35},
    };
    for (const auto& c : cases) EXPECT_EQ(defaultSetupMinutes(c.move, c.size), c.minutes) << c.move;
}

TEST(UserShots, TighterSizesTakeLongerLenses) {
    // Each size in order of framing, widest first; sizes on one line frame alike.
    const std::vector<std::vector<ShotSize>> widestFirst = {
        {ShotSize::Wide}, {ShotSize::Master}, {ShotSize::Medium, ShotSize::TwoShot},
        {ShotSize::Ots},  {ShotSize::Close},  {ShotSize::Ecu, ShotSize::Insert},
    };
    for (std::size_t i = 0; i < widestFirst.size(); ++i) {
        for (ShotSize size : widestFirst[i]) {
            // Sizes grouped on one line must share the lens of the group's first entry.
            EXPECT_EQ(defaultLensForSize(size), defaultLensForSize(widestFirst[i][0]))
                << toString(size);
            if (i > 0) {
                // Each group needs a strictly longer lens than the group before it, so ties across
                // groups fail.
                EXPECT_GT(defaultLensForSize(size), defaultLensForSize(widestFirst[i - 1][0]))
                    << toString(size);
            }
        }
    }
    // A point of view and a process shot sit between the wide and the medium.
    for (ShotSize size : {ShotSize::Pov, ShotSize::Process}) {
        // Strict bounds on both sides, so a point-of-view or process shot may not share the wide's
        // or the medium's lens.
        EXPECT_GT(defaultLensForSize(size), defaultLensForSize(ShotSize::Wide)) << toString(size);
        EXPECT_LT(defaultLensForSize(size), defaultLensForSize(ShotSize::Medium)) << toString(size);
    }
}

TEST(UserShots, MoveLabelAndSummary) {
    // A move with no known label is returned unchanged.
    EXPECT_EQ(moveLabel("pan-tilt"), "Pan / Tilt");
    EXPECT_EQ(moveLabel("vehicle-rig"), "Vehicle rig");
    EXPECT_EQ(moveLabel("teleport"), "teleport");

    Shot s;
    s.setupMinutes = 45;
    s.complexity = ShotComplexity::Moderate;
    s.crowdSize = 40;
    s.move = "dolly";
    // Parts are joined with a middle dot in a fixed order: setup, complexity, crowd, then the move
    // label.
    EXPECT_EQ(shotSummary(s),
              "45 min setup \u00b7 moderate complexity \u00b7 crowd ~40 \u00b7 Dolly + track");

    Shot plain;
    plain.setupMinutes = 15;
    plain.complexity = ShotComplexity::Simple;
    plain.move = "static";
    // Simple complexity and a zero crowd are left out, leaving only setup and the move.
    EXPECT_EQ(shotSummary(plain), "15 min setup \u00b7 Sticks / fluid head");

    Shot odd;
    odd.setupMinutes = 20;
    odd.complexity = ShotComplexity::Hero;
    odd.vfxNeed = VfxNeed::SetExtension;
    odd.move = "teleport";
    // An unknown move adds no part, while a set-extension VFX need adds one at the end.
    EXPECT_EQ(shotSummary(odd), "20 min setup \u00b7 hero complexity \u00b7 VFX: set-extension");
}

}  // namespace
}  // namespace orvex::core
