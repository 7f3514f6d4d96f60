// Screenplay wording as writers type it: words that only look like a flag's word, typographic
// apostrophes and stacked cue extensions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/analysis/parser.hpp"
#include "core/analysis/scene_analysis.hpp"

namespace orvex::core {
namespace {

// Passing one fixed clock keeps anything analyse stamps from the clock identical on every run.
const FixedClock kClock(1782907200000);

// Every test here goes through the full Fountain parse and analysis under one project id, so
// wording is checked as a screenplay file would deliver it.
Breakdown read(const std::string& fountain) {
    return analyse(fountain, ScriptFormat::Fountain, "prj_test", kClock);
}

// One scene's heading and action paragraph, the flag to look for, and whether it must appear; name
// becomes the test-name suffix through the instantiation's name generator.
struct WordingCase {
    const char* name;
    std::string heading;
    std::string action;
    FlagCode flag;
    bool raised;
};

class ScriptWording : public ::testing::TestWithParam<WordingCase> {};

TEST_P(ScriptWording, RaisesTheFlagOnlyForTheMeantWord) {
    const WordingCase& c = GetParam();
    // The blank line between heading and action makes the parser read exactly one scene, which the
    // next assertion guards.
    const Breakdown b = read(c.heading + "\n\n" + c.action + "\n");
    ASSERT_EQ(b.scenes.size(), 1u);
    // hasFlagCode counts a flag at any confidence, unlike hasFlag's 0.5 threshold, so a weak match
    // still counts as raised.
    EXPECT_EQ(hasFlagCode(b.scenes[0], c.flag), c.raised);
}

// Each case pairs a lookalike with the meant word: several, severe, severance and severity stay
// clear of GoreSfx while sever, severed and severing raise it; magic hour in heading or action,
// even with extra spaces, is not fantastical while magic and magical are; 1950s and 1952 mark a
// period but 1962 does not; both apostrophe forms of bird's-eye raise Aerial.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptWording,
    ::testing::Values(
        WordingCase{"SeveralSevereSeverance", "INT. OFFICE - DAY",
                    "Several clerks wait out a severe storm; severance papers, its severity.",
                    FlagCode::GoreSfx, false},
        WordingCase{"SeveredIsGore", "INT. OFFICE - DAY", "The rope is severed.", FlagCode::GoreSfx,
                    true},
        WordingCase{"SeverVerbForms", "INT. OFFICE - DAY", "They sever it. Severing ties.",
                    FlagCode::GoreSfx, true},
        WordingCase{"MagicHourInHeading", "EXT. SPECTRE - MAGIC HOUR", "Quiet streets glow.",
                    FlagCode::FantasticalEnv, false},
        WordingCase{"MagicHourInAction", "EXT. FIELD - DAY", "The light turns to magic   hour.",
                    FlagCode::FantasticalEnv, false},
        WordingCase{"MagicInAction", "INT. OFFICE - DAY", "A magic trick dazzles them.",
                    FlagCode::FantasticalEnv, true},
        WordingCase{"MagicalInAction", "INT. OFFICE - DAY", "A magical glow fills the room.",
                    FlagCode::FantasticalEnv, true},
        WordingCase{"TheFifties", "INT. DINER - DAY", "Back in the 1950s, nothing moved.",
                    FlagCode::PeriodSetting, true},
        WordingCase{"YearBeforeFullStop", "INT. DINER - DAY", "The sign reads 1952.",
                    FlagCode::PeriodSetting, true},
        WordingCase{"YearBeforeWord", "INT. DINER - DAY", "In 1952 the diner opened.",
                    FlagCode::PeriodSetting, true},
        WordingCase{"LaterYear", "INT. DINER - DAY", "In 1962 the diner closed.",
                    FlagCode::PeriodSetting, false},
        WordingCase{"BirdsEyeTypographic", "EXT. BAY - DAY", "A bird\u2019s-eye view of the bay.",
                    FlagCode::Aerial, true},
        WordingCase{"BirdsEyeStraight", "EXT. BAY - DAY", "A bird's-eye view of the bay.",
                    FlagCode::Aerial, true}),
    [](const ::testing::TestParamInfo<WordingCase>& info) { return std::string(info.param.name); });

// A magic hour heading is read as a time of day, so the scene keeps the plain exterior class
// instead of a fantastical one.
TEST(ScriptWordingWorld, MagicHourHeadingIsAnOrdinaryExteriorAtMagicHour) {
    const Breakdown b = read("EXT. SPECTRE - MAGIC HOUR\n\nQuiet streets glow.\n");
    ASSERT_EQ(b.scenes.size(), 1u);
    EXPECT_EQ(b.scenes[0].timeOfDay, TimeOfDay::MagicHour);
    EXPECT_EQ(b.scenes[0].environmentClass, EnvironmentClass::OrdinaryExterior);
}

TEST(ScriptWordingLocations, TypographicPossessiveGroupsWithTheStraightOne) {
    const struct {
        const char* location;
        const char* key;
    } cases[] = {
        {"Mira\u2019s House", "MIRA HOUSE"},
        {"MIRA\u2019S HOUSE", "MIRA HOUSE"},
        {"Mira's House", "MIRA HOUSE"},
        {"Mira House", "MIRA HOUSE"},
        {"O\u2019Brien\u2019s Bar", "OBRIEN BAR"},
        {"Mira\u2019 Sunset", "MIRA SUNSET"},  // an apostrophe before another word is a gap
        {"Mira\u2019Sa", "MIRASA"},            // and inside a word it goes with the punctuation
    };
    // Typographic and straight apostrophes normalise alike: a possessive 's vanishes, one before a
    // space leaves only a word gap, and one inside a word is dropped, joining its halves.
    for (const auto& c : cases) EXPECT_EQ(normaliseLocation(c.location), c.key) << c.location;

    // Three headings spelled three ways must fold into one location group that lists its scenes in
    // script order.
    const Breakdown b = read(
        "INT. MIRA\u2019S HOUSE - DAY\n\nShe waits.\n\n"
        "INT. MIRA'S HOUSE - NIGHT\n\nShe sleeps.\n\n"
        "INT. MIRA HOUSE - DAWN\n\nShe wakes.\n");
    ASSERT_EQ(b.locations.size(), 1u);
    EXPECT_EQ(b.locations[0].sceneIds, (std::vector<std::string>{"scn_001", "scn_002", "scn_003"}));
}

// Stacked extensions, a typographic CONT'D, comma-joined extensions and a zero typed for the
// letter O are all stripped from cues, leaving one name per character.
TEST(ScriptWordingCast, StackedCueExtensionsNameOneCharacter) {
    const Breakdown b = read(
        "INT. DINER - DAY\n\n"
        "WILL (V.O.) (CONT\u2019D)\nIt was a fish.\n\n"
        "WILL (ON PHONE)\nA big one.\n\n"
        "JOSEPHINE (O.S., PRELAP)\nWill?\n\n"
        "WILL\nHere.\n\n"
        "INT. DINER - NIGHT\n\n"
        "EDWARD (V.0.)\nListen.\n");
    std::vector<std::string> names;
    for (const Character& c : b.characters) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"WILL", "JOSEPHINE", "EDWARD"}));
    // WILL speaks under three different cues in scene one yet appears there once, ahead of
    // JOSEPHINE in cue order.
    EXPECT_EQ(b.scenes.at(0).characters, (std::vector<std::string>{"WILL", "JOSEPHINE"}));
}

}  // namespace
}  // namespace orvex::core
