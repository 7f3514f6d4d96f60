/*
 * Exercises the scene analysis stage on hand-built scenes before running it end to end.
 * detectFlagsAndEnvironment takes one Scene and its action text and fills the scene's flags, their
 * evidence excerpts and its environment class. groupLocations then folds scenes into location
 * groups and writes each group id back, and buildCharacters tallies cast from the scenes'
 * character lists. Evidence excerpts are checked against a reference scan built from the regex and
 * UTF-8 helpers, on synthetic text and, when present, a corpus screenplay. The last test parses
 * the demo screenplay through analyse and pins every flag, group and cast band.
 */
#include "core/analysis/scene_analysis.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/analysis/parser.hpp"
#include "core/common/regex.hpp"
#include "core/common/utf8.hpp"

namespace orvex::core {
namespace {

// Fills only the heading-derived fields; flags and environment class stay default until
// detectFlagsAndEnvironment runs.
Scene makeScene(std::string heading, IntExt intExt, std::string location, TimeOfDay time) {
    Scene s;
    s.id = "scn_001";
    s.index = 1;
    s.heading = std::move(heading);
    s.intExt = intExt;
    s.location = std::move(location);
    s.timeOfDay = time;
    return s;
}

Scene interior() {
    return makeScene("INT. OFFICE - DAY", IntExt::Int, "Office", TimeOfDay::Day);
}

// The pointer aims into s.flags and stays valid only while that vector is not changed.
const SceneFlag* findFlag(const Scene& s, FlagCode code) {
    for (const auto& f : s.flags)
        if (f.flag == code) return &f;
    return nullptr;
}

std::vector<FlagCode> flagCodes(const Scene& s) {
    std::vector<FlagCode> codes;
    for (const auto& f : s.flags) codes.push_back(f.flag);
    return codes;
}

// Strict UTF-8 check: well-formed sequences only, no overlongs, no surrogates.
bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte sets the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3,
        // 11110xxx is 4; a continuation byte or anything from 0xF8 up gives 0. For é, 0xC3 >> 5 is
        // 6, so the length is 2.
        std::size_t len = c < 0x80         ? 1
                          : (c >> 5) == 6  ? 2
                          : (c >> 4) == 14 ? 3
                          : (c >> 3) == 30 ? 4
                                           : 0;
        // A bad lead byte or a sequence running past the end of the string fails.
        if (len == 0 || i + len > s.size()) return false;
        // Keeps only the payload bits of the lead byte: for é, 0xC3 & 0x1F is 0x03.
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte must be 10xxxxxx and adds six bits: (0x03 << 6) | (0xA9 &
            // 0x3F) gives 0xE9 for é.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Indexed by length, the minimum rejects overlong forms such as C0 80, which decodes to 0,
        // below 0x80; the other checks reject values past U+10FFFF and UTF-16 surrogates.
        const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// Concatenates unit the given number of times; zero or a negative count gives an empty string.
std::string repeat(std::string_view unit, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += unit;
    return out;
}

// --- production flags ---------------------------------------------------------------------------

struct FlagCase {
    const char* name;
    std::string action;
    std::string heading;
    FlagCode flag;
    std::size_t excerpts;  // 0 = flag must be absent
    // Expected confidence, compared within 1e-9; unused when excerpts is 0.
    double confidence;
};

class FlagTable : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FlagTable, RaisesFlagWithConfidenceFromExcerptCount) {
    const FlagCase& c = GetParam();
    // The scene's intExt and time stay fixed so only pattern flags vary; the heading still joins
    // the scanned text.
    Scene s = makeScene(c.heading, IntExt::Int, "Somewhere", TimeOfDay::Day);
    detectFlagsAndEnvironment(s, c.action);
    const SceneFlag* f = findFlag(s, c.flag);
    if (c.excerpts == 0) {
        EXPECT_EQ(f, nullptr);
        return;
    }
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->evidence.size(), c.excerpts);
    EXPECT_NEAR(f->confidence, c.confidence, 1e-9);
}

// Confidence rises with the excerpts kept: one stunt match scores 0.85, and four matches keep
// three for 0.95; practical effects stop at 1.0; the starting score differs per flag, as
// minor-on-set's two excerpts give 0.65. Matches are whole words and ignore case, and a word found
// only in the heading, HARBOR here, still raises Water.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlagTable,
    ::testing::Values(
        FlagCase{"OneStuntMatch", " He leaps clear", "INT. OFFICE - DAY", FlagCode::Stunt, 1, 0.85},
        FlagCase{"FourStuntMatchesKeepThree", " He leaps. She leaps. A crash. Another crash.",
                 "INT. OFFICE - DAY", FlagCode::Stunt, 3, 0.95},
        FlagCase{"PracticalFxCappedAtOne", " A squib. A breakaway chair. A prosthetic arm.",
                 "INT. OFFICE - DAY", FlagCode::PracticalFx, 3, 1.0},
        FlagCase{"WordMustBeWhole", " She fights the wheel.", "INT. OFFICE - DAY", FlagCode::Fight,
                 0, 0},
        FlagCase{"CaseIgnored", " RAIN on the roof.", "INT. OFFICE - DAY", FlagCode::Weather, 1,
                 0.85},
        FlagCase{"HeadingCountsAsText", " Quiet.", "INT. HARBOR CHAPEL - DAY", FlagCode::Water, 1,
                 0.85},
        FlagCase{"MinorByAge", " A boy, 12 years old, waits.", "INT. OFFICE - DAY",
                 FlagCode::MinorOnSet, 2, 0.65},
        FlagCase{"PeriodYear", " London, 1850s.", "INT. OFFICE - DAY", FlagCode::PeriodSetting, 1,
                 0.75},
        FlagCase{"DialogueFreeTextWithoutMatch", " She sits.", "INT. OFFICE - DAY", FlagCode::Stunt,
                 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneAnalysisFlags, FlagsFollowTableOrderThenRuleFlags) {
    Scene s = makeScene("EXT. PARK - NIGHT", IntExt::Ext, "Park", TimeOfDay::Night);
    detectFlagsAndEnvironment(s, " A dog runs through the rain. He leaps the fence.");
    // Pattern flags come first in table order, then the rule flags NightExterior and
    // GreeneryExterior, which are worked out from the heading fields.
    EXPECT_EQ(flagCodes(s),
              (std::vector<FlagCode>{FlagCode::Stunt, FlagCode::Weather, FlagCode::Animal,
                                     FlagCode::NightExterior, FlagCode::GreeneryExterior}));
    const SceneFlag* night = findFlag(s, FlagCode::NightExterior);
    // NightExterior's evidence is the heading itself, not a text excerpt, at a fixed 0.95.
    EXPECT_EQ(night->evidence, std::vector<std::string>{"EXT. PARK - NIGHT"});
    EXPECT_DOUBLE_EQ(night->confidence, 0.95);
    const SceneFlag* green = findFlag(s, FlagCode::GreeneryExterior);
    EXPECT_DOUBLE_EQ(green->confidence, 0.8);
    EXPECT_EQ(green->evidence.size(), 1u);  // "PARK" in the heading
}

struct RuleFlagCase {
    const char* name;
    std::string heading;
    IntExt intExt;
    std::string location;
    TimeOfDay time;
    bool nightExterior;
    bool greenery;
};

class RuleFlags : public ::testing::TestWithParam<RuleFlagCase> {};

// Rule flags need a plain EXT heading: night covers Night and Dusk but not Dawn, INT/EXT never
// qualifies, and greenery needs both the exterior and a green word, so an interior forest cabin
// gets neither.
TEST_P(RuleFlags, OnlyPlainExteriorsGetThem) {
    const RuleFlagCase& c = GetParam();
    Scene s = makeScene(c.heading, c.intExt, c.location, c.time);
    detectFlagsAndEnvironment(s, " They wait.");
    EXPECT_EQ(findFlag(s, FlagCode::NightExterior) != nullptr, c.nightExterior);
    EXPECT_EQ(findFlag(s, FlagCode::GreeneryExterior) != nullptr, c.greenery);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuleFlags,
    ::testing::Values(RuleFlagCase{"ExteriorNight", "EXT. ROAD - NIGHT", IntExt::Ext, "Road",
                                   TimeOfDay::Night, true, false},
                      RuleFlagCase{"ExteriorDusk", "EXT. ROAD - DUSK", IntExt::Ext, "Road",
                                   TimeOfDay::Dusk, true, false},
                      RuleFlagCase{"ExteriorDawn", "EXT. ROAD - DAWN", IntExt::Ext, "Road",
                                   TimeOfDay::Dawn, false, false},
                      RuleFlagCase{"IntExtCarNight", "INT/EXT. CAR - NIGHT", IntExt::IntExt, "Car",
                                   TimeOfDay::Night, false, false},
                      RuleFlagCase{"ForestDay", "EXT. FOREST - DAY", IntExt::Ext, "Forest",
                                   TimeOfDay::Day, false, true},
                      RuleFlagCase{"InteriorForestCabin", "INT. FOREST CABIN - DAY", IntExt::Int,
                                   "Forest Cabin", TimeOfDay::Day, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- evidence excerpts --------------------------------------------------------------------------

TEST(SceneAnalysisEvidence, WindowIsThirtyCharactersEachSideTrimmedAndWrapped) {
    Scene s = interior();
    // 41 characters before the match, 41 after; the window keeps 30 of each, so the spaces
    // next to the match stay inside and the x's and y's fall outside.
    const std::string before = repeat("x", 10) + repeat("b", 30);
    const std::string after = repeat("a", 30) + repeat("y", 10);
    detectFlagsAndEnvironment(s, before + " storm " + after);
    const SceneFlag* f = findFlag(s, FlagCode::Weather);
    ASSERT_NE(f, nullptr);
    // Each side keeps the space next to the match plus 29 letters, 30 code points in all, and the
    // excerpt is wrapped in ellipses.
    EXPECT_EQ(f->evidence.front(),
              "\u2026" + repeat("b", 29) + " storm " + repeat("a", 29) + "\u2026");
}

TEST(SceneAnalysisEvidence, ExcerptAtStartBeginsAtFirstCharacterAndIsTrimmed) {
    Scene s = interior();
    // The match sits one character in, so the window starts at 0 and trimming removes the leading
    // space; an ellipsis is still added though nothing was cut.
    detectFlagsAndEnvironment(s, " Storm.   ");
    const SceneFlag* f = findFlag(s, FlagCode::Weather);
    ASSERT_NE(f, nullptr);
    // Scene text is " Storm.    INT. OFFICE - DAY"; the window ends 30 characters after "Storm".
    EXPECT_EQ(f->evidence.front(), "\u2026Storm.    INT. OFFICE - DAY\u2026");
}

TEST(SceneAnalysisEvidence, WindowCountsCharactersNotBytes) {
    Scene s = interior();
    // 2-byte é before, 3-byte curly quotes after: a byte window would keep only half of them.
    detectFlagsAndEnvironment(s, repeat("é", 40) + "storm" + repeat("\u2019", 40));
    const SceneFlag* f = findFlag(s, FlagCode::Weather);
    ASSERT_NE(f, nullptr);
    // After the match the window holds 30 curly quotes and stops before the heading, which follows
    // the remaining 10.
    EXPECT_EQ(f->evidence.front(),
              "\u2026" + repeat("é", 30) + "storm" + repeat("\u2019", 30) + "\u2026");
}

TEST(SceneAnalysisEvidence, MultiByteTextNeverYieldsBrokenUtf8) {
    // Mixed 2-, 3- and 4-byte characters around many matches at shifting offsets.
    const std::vector<std::string> units = {"é", "\u201c", "\u2014", "\U0001F30A", "ñ", "\u2019"};
    // storm and boat are inserted at steps that do not line up with the six-unit cycle, so matches
    // land after characters of different byte widths.
    std::string action;
    for (int i = 0; i < 60; ++i) {
        action += units[static_cast<std::size_t>(i) % units.size()];
        if (i % 7 == 3) action += "storm";
        if (i % 11 == 5) action += "boat";
    }
    // Each pass prefixes shift copies of one unit, moving every byte offset so window edges fall
    // inside different multi-byte characters.
    for (int shift = 0; shift < 6; ++shift) {
        Scene s = interior();
        detectFlagsAndEnvironment(s,
                                  repeat(units[static_cast<std::size_t>(shift)], shift) + action);
        ASSERT_FALSE(s.flags.empty());
        for (const auto& f : s.flags) {
            for (const auto& e : f.evidence) {
                EXPECT_TRUE(isValidUtf8(e)) << e;
                // rfind at position 0 succeeds only when the excerpt begins with the ellipsis.
                EXPECT_EQ(e.rfind("\u2026", 0), 0u);
            }
        }
    }
}

TEST(SceneAnalysisEvidence, InvalidUtf8InputDoesNotCrash) {
    Scene s = interior();
    // Stray bytes 0xFF and 0xFE and a truncated 0xC3 must not stop analysis; the interior scene
    // still gets the ordinary interior class.
    detectFlagsAndEnvironment(s, std::string(" rain \xff\xfe storm \xc3"));
    EXPECT_EQ(s.environmentClass, EnvironmentClass::OrdinaryInterior);
}

// The flags found by scanning the whole scene text with each pattern, match after match, with
// the evidence windows counted in code points.
std::vector<std::string> referenceEvidence(std::string_view pattern, std::string_view text) {
    // Scans the whole text, ignoring case, independently of how the code under test searches.
    const Regex re(pattern, Regex::IgnoreCase);
    std::vector<std::string> evidence;
    const std::size_t total = codePointCount(text);
    for (const RegexMatch& m : re.findAll(text)) {
        // Only the first three matches produce excerpts, the same cap the flag table shows.
        if (evidence.size() == 3) break;
        // Byte offsets are turned into code point indices so the 30-character margins count
        // characters.
        const std::size_t first = codePointIndex(text, m.begin());
        const std::size_t last = codePointIndex(text, m.end());
        // Margins clamp at both ends: a match starting at code point 12 opens the window at 0.
        const std::size_t from = first > 30 ? first - 30 : 0;
        const std::size_t to = std::min(total, last + 30);
        std::size_t pos = 0;
        std::size_t fromByte = 0;
        // Walks code points up to to, recording the byte offset of from on the way; afterwards pos
        // is the byte offset of to.
        for (std::size_t cp = 0; cp < to; ++cp) {
            if (cp == from) fromByte = pos;
            decodeUtf8(text, pos);
        }
        // Trims, then wraps in ellipses, as the expected excerpts in the tests above are.
        evidence.push_back("\u2026" + std::string(trimJs(text.substr(fromByte, pos - fromByte))) +
                           "\u2026");
    }
    return evidence;
}

void expectSameAsFullScan(const std::string& action) {
    // A daytime plain exterior: NightExterior cannot fire, and GreeneryExterior's evidence can be
    // compared like the pattern flags'.
    Scene s = makeScene("EXT. YARD - DAY", IntExt::Ext, "Yard", TimeOfDay::Day);
    detectFlagsAndEnvironment(s, action);
    // The scanned text is the action, one space, then the heading, the same layout the excerpt
    // tests show.
    const std::string text = action + " " + s.heading;
    // Walks flag codes by integer value from 0 up to GreeneryExterior; NightExterior is skipped
    // because its evidence is the heading, not a pattern match.
    for (int code = 0; code <= static_cast<int>(FlagCode::GreeneryExterior); ++code) {
        const auto flag = static_cast<FlagCode>(code);
        if (flag == FlagCode::NightExterior) continue;
        const SceneFlag* f = findFlag(s, flag);
        // An absent flag must mean the reference scan found nothing.
        const std::vector<std::string> got = f ? f->evidence : std::vector<std::string>{};
        EXPECT_EQ(got, referenceEvidence(flagPattern(flag), text))
            << toString(flag) << " in: " << action.substr(0, 200);
    }
}

TEST(SceneAnalysisEvidence, MatchesAFullScanOfEveryPattern) {
    // Near misses sit beside real matches: plural and capitalised forms, an underscore-prefixed
    // word, spaced ages, digits split from s, broken stems like tackl, and multi-byte punctuation
    // next to matches.
    expectSameAsFullScan(
        " Waves crash over the deck; the crash is loud. Storms, STORMY skies, a firestorm and _storm. A bird's-eye view, a birds eye view. A shoot-out, a shootout, a gunfight. In 1850s Boston, 1899 and 1955 s, a 12 years old boy, a 4yo, 19   yo, kids, kid's. Horse-drawn carts, gaslamp, gas lamp. The car chase; car. Rain rig, rain tower, rain. Tackled, tackl, tackles. Blood, bloodied, severed, sever. Zero-g, zerog. é storm é \u201cfire\u201d\u2014flames. A forest, woods, the park, a parking lot. Sea floor. Several severe cuts, severing, magic hour, magical, MAGIC\tHOUR, 1950s, 1952. A bird\u2019s-eye view.");
}

TEST(SceneAnalysisEvidence, MatchesAFullScanOnARealScreenplay) {
    std::ifstream in(std::string(ORVEX_SHARED_DIR) + "/corpus/big-fish.fountain", std::ios::binary);
    // The corpus file is optional; without it the test is skipped rather than failed.
    if (!in) GTEST_SKIP() << "corpus screenplay not available";
    std::stringstream buffer;
    buffer << in.rdbuf();
    // Paragraph-sized chunks, cut at line ends, each read as one scene's action text.
    std::string chunk;
    std::string line;
    while (std::getline(buffer, line)) {
        // Lines are joined with a leading space, and a chunk is checked once it passes 1500 bytes;
        // the remainder is checked after the loop.
        chunk += " " + line;
        if (chunk.size() > 1500) {
            expectSameAsFullScan(chunk);
            chunk.clear();
        }
    }
    expectSameAsFullScan(chunk);
}

// --- environment class --------------------------------------------------------------------------

struct EnvironmentCase {
    const char* name;
    std::string heading;
    IntExt intExt;
    std::string location;
    std::string action;
    EnvironmentClass expected;
};

class Environment : public ::testing::TestWithParam<EnvironmentCase> {};

// Classes are tested in a fixed order and the first that holds decides, so a scene that fits
// several gets the earliest.
TEST_P(Environment, FirstHoldingTestWins) {
    const EnvironmentCase& c = GetParam();
    Scene s = makeScene(c.heading, c.intExt, c.location, TimeOfDay::Day);
    detectFlagsAndEnvironment(s, c.action);
    EXPECT_EQ(s.environmentClass, c.expected);
}

// A car location alone makes a vehicle, while a driving word also needs an interior cue such as
// dashboard; a fantastical cue beats a period year; underwater is exotic even indoors, but exotic
// words count only outside; INT/EXT and an unknown heading fall through to ordinary exterior.
INSTANTIATE_TEST_SUITE_P(
    Cases, Environment,
    ::testing::Values(
        EnvironmentCase{"VehicleLocation", "INT/EXT. CAR - NIGHT", IntExt::IntExt, "Car",
                        " They talk.", EnvironmentClass::Vehicle},
        EnvironmentCase{"VehicleFlagAndDashboard", "INT. GARAGE - DAY", IntExt::Int, "Garage",
                        " She drives. The dashboard glows.", EnvironmentClass::Vehicle},
        EnvironmentCase{"VehicleFlagWithoutInteriorCue", "INT. GARAGE - DAY", IntExt::Int, "Garage",
                        " She drives off.", EnvironmentClass::OrdinaryInterior},
        EnvironmentCase{"FantasticalBeatsPeriod", "EXT. FIELD - DAY", IntExt::Ext, "Field",
                        " A spaceship lands in 1850.", EnvironmentClass::Impossible},
        EnvironmentCase{"UnderwaterInterior", "INT. HOLD - UNDERWATER - DAY", IntExt::Int,
                        "Hold — Underwater", " Lights sweep.", EnvironmentClass::ExoticLocation},
        EnvironmentCase{"Period", "INT. PARLOUR - DAY", IntExt::Int, "Parlour",
                        " A Victorian parlour.", EnvironmentClass::PeriodBuild},
        EnvironmentCase{"ExoticExterior", "EXT. DESERT - DAY", IntExt::Ext, "Desert", " Sand.",
                        EnvironmentClass::ExoticLocation},
        EnvironmentCase{"ExoticWordOnlyCountsOutside", "INT. MUSEUM - DAY", IntExt::Int, "Museum",
                        " A model of a temple.", EnvironmentClass::OrdinaryInterior},
        EnvironmentCase{"PlainExterior", "EXT. ROAD - DAY", IntExt::Ext, "Road", " Wind.",
                        EnvironmentClass::OrdinaryExterior},
        EnvironmentCase{"IntExtIsExterior", "INT/EXT. PORCH - DAY", IntExt::IntExt, "Porch",
                        " Wind.", EnvironmentClass::OrdinaryExterior},
        EnvironmentCase{"UnknownIsExterior", "FLASHBACK", IntExt::Unknown, "Flashback", " Wind.",
                        EnvironmentClass::OrdinaryExterior}),
    [](const auto& info) { return std::string(info.param.name); });

// --- location groups ----------------------------------------------------------------------------

Scene groupScene(int index, IntExt intExt, std::string location, int eighths,
                 EnvironmentClass env = EnvironmentClass::OrdinaryInterior) {
    Scene s;
    s.index = index;
    // Indices here stay below 10, so ids read scn_001 to scn_006.
    s.id = "scn_00" + std::to_string(index);
    s.intExt = intExt;
    s.location = std::move(location);
    s.pageEighths = eighths;
    s.environmentClass = env;
    return s;
}

TEST(SceneAnalysisLocations, NormalisedKey) {
    // Keys are upper-cased, articles are dropped wherever they stand, possessive 's is removed,
    // and dashes and hyphens become word gaps, so An-Other splits into AN and OTHER and the AN
    // goes.
    EXPECT_EQ(normaliseLocation("The Warehouse"), "WAREHOUSE");
    EXPECT_EQ(normaliseLocation("Mira's House"), "MIRA HOUSE");
    EXPECT_EQ(normaliseLocation("Fishing Trawler — Wheelhouse"), "FISHING TRAWLER WHEELHOUSE");
    EXPECT_EQ(normaliseLocation("O'brien's Bar"), "OBRIEN BAR");
    EXPECT_EQ(normaliseLocation("  A   Theatre  An-Other  "), "THEATRE OTHER");
}

TEST(SceneAnalysisLocations, GroupsByIntExtAndKeyInOrderOfFirstAppearance) {
    std::vector<Scene> scenes = {
        groupScene(1, IntExt::Int, "The Warehouse", 2),
        groupScene(2, IntExt::Ext, "Warehouse", 1, EnvironmentClass::OrdinaryExterior),
        groupScene(3, IntExt::Int, "Warehouse", 3, EnvironmentClass::PeriodBuild),
        groupScene(4, IntExt::Int, "Mira's House", 1),
        groupScene(5, IntExt::Int, "Mira House", 1, EnvironmentClass::Vehicle),
        groupScene(6, IntExt::Int, "Warehouse", 1, EnvironmentClass::ExoticLocation),
    };
    // groupLocations also writes each scene's environmentGroupId, which is why scenes is a mutable
    // vector.
    const auto groups = groupLocations(scenes);
    ASSERT_EQ(groups.size(), 3u);

    EXPECT_EQ(groups[0].id, "loc_1");
    EXPECT_EQ(groups[0].name, "The Warehouse");
    EXPECT_EQ(groups[0].intExt, IntExt::Int);
    // The key is intExt plus the normalised name: The Warehouse and Warehouse share loc_1 indoors
    // while the exterior gets loc_2; the group's name comes from its first scene.
    EXPECT_EQ(groups[0].sceneIds, (std::vector<std::string>{"scn_001", "scn_003", "scn_006"}));
    // 2 + 3 + 1 eighths from scenes 1, 3 and 6.
    EXPECT_EQ(groups[0].totalPageEighths, 6);
    EXPECT_EQ(groups[0].environmentClass, EnvironmentClass::PeriodBuild);  // highest rank wins
    EXPECT_TRUE(groups[0].volumeAmortizes);                                // three scenes

    EXPECT_EQ(groups[1].id, "loc_2");
    EXPECT_EQ(groups[1].intExt, IntExt::Ext);
    EXPECT_FALSE(groups[1].volumeAmortizes);

    EXPECT_EQ(groups[2].name, "Mira's House");
    // OrdinaryInterior and Vehicle combine to Vehicle, the higher rank.
    EXPECT_EQ(groups[2].environmentClass, EnvironmentClass::Vehicle);

    const std::vector<std::string> expectedIds = {"loc_1", "loc_2", "loc_1",
                                                  "loc_3", "loc_3", "loc_1"};
    for (std::size_t i = 0; i < scenes.size(); ++i)
        EXPECT_EQ(scenes[i].environmentGroupId, expectedIds[i]) << i;
}

TEST(SceneAnalysisLocations, AmortizesFromSixteenEighths) {
    // Two scenes can still amortize on length: 8 + 8 = 16 eighths passes, 7 + 7 = 14 does not.
    std::vector<Scene> sixteen = {groupScene(1, IntExt::Int, "Lab", 8),
                                  groupScene(2, IntExt::Int, "Lab", 8)};
    std::vector<Scene> fourteen = {groupScene(1, IntExt::Int, "Lab", 7),
                                   groupScene(2, IntExt::Int, "Lab", 7)};
    EXPECT_TRUE(groupLocations(sixteen).at(0).volumeAmortizes);
    EXPECT_FALSE(groupLocations(fourteen).at(0).volumeAmortizes);
}

TEST(SceneAnalysisLocations, NoScenesNoGroups) {
    std::vector<Scene> none;
    EXPECT_TRUE(groupLocations(none).empty());
}

// --- characters ---------------------------------------------------------------------------------

Scene castScene(int index, std::vector<std::string> names, int dialogueLines) {
    // Only index, names and dialogue lines matter to buildCharacters here.
    Scene s;
    s.index = index;
    s.characters = std::move(names);
    s.dialogueLines = dialogueLines;
    return s;
}

TEST(SceneAnalysisCharacters, EvenSplitRoundsHalfUp) {
    // Five lines over two speakers is 2.5 each, rounded half up to 3, so the shares can add up to
    // more than the scene's lines.
    const auto cast = buildCharacters({castScene(1, {"ANA", "BEN"}, 5)});
    ASSERT_EQ(cast.size(), 2u);
    EXPECT_EQ(cast[0].dialogueLines, 3);
    EXPECT_EQ(cast[1].dialogueLines, 3);
}

TEST(SceneAnalysisCharacters, SortedBySceneCountThenLinesTiesKeepFirstAppearance) {
    // 10 scenes. ANA, BEN and CAL 4 scenes each (CAL appears before BEN), DEE 1 scene 45 lines,
    // EVE 1 scene 5 lines, FAY 1 scene 4 lines.
    std::vector<Scene> scenes = {
        castScene(1, {"ANA", "CAL"}, 2),
        castScene(2, {"ANA", "BEN", "CAL"}, 3),
        castScene(3, {"BEN", "CAL"}, 4),
        castScene(4, {"ANA", "BEN", "CAL"}, 0),
        castScene(5, {"ANA", "BEN"}, 2),
        castScene(6, {"DEE"}, 45),
        castScene(7, {"EVE"}, 5),
        castScene(8, {"FAY"}, 4),
        castScene(9, {}, 0),
        castScene(10, {}, 0),
    };
    // Share is a character's scene count over all ten scenes, including the two with nobody in
    // them: 4 / 10 = 0.4.
    const auto cast = buildCharacters(scenes);
    ASSERT_EQ(cast.size(), 6u);
    // Lines: ANA 1+1+0+1 = 3; BEN 1+2+0+1 = 4; CAL 1+1+2+0 = 4.
    std::vector<std::string> names;
    for (const auto& c : cast) names.push_back(c.name);
    // CAL and BEN tie on 4 scenes and 4 lines: CAL appeared first.
    EXPECT_EQ(names, (std::vector<std::string>{"CAL", "BEN", "ANA", "DEE", "EVE", "FAY"}));
    // BEN first appears in scene 2.
    EXPECT_EQ(cast[1].dialogueLines, 4);
    EXPECT_EQ(cast[1].firstSceneIndex, 2);
    EXPECT_EQ(cast[2].sceneCount, 4);

    // Share 0.4 for the top three, but only the first two places can lead.
    EXPECT_EQ(cast[0].castBand, CastBand::Lead);
    EXPECT_EQ(cast[1].castBand, CastBand::Lead);
    EXPECT_EQ(cast[2].castBand, CastBand::Supporting);
    EXPECT_EQ(cast[3].castBand, CastBand::Supporting);     // DEE: 45 lines > 40
    EXPECT_EQ(cast[4].castBand, CastBand::DayPlayer);      // EVE: 5 lines > 4
    EXPECT_EQ(cast[5].castBand, CastBand::FeaturedExtra);  // FAY: 4 lines
}

TEST(SceneAnalysisCharacters, LeadNeedsMoreThanThirtyPercent) {
    // ANA in 3 of 10 scenes: share 0.3 is not above 0.3, but above 0.15.
    std::vector<Scene> scenes;
    for (int i = 1; i <= 10; ++i)
        scenes.push_back(
            castScene(i, i <= 3 ? std::vector<std::string>{"ANA"} : std::vector<std::string>{}, 0));
    const auto cast = buildCharacters(scenes);
    ASSERT_EQ(cast.size(), 1u);
    // With a single character, first place still needs a share above 0.3; 0.3 only clears the 0.15
    // supporting bar.
    EXPECT_EQ(cast[0].castBand, CastBand::Supporting);
}

TEST(SceneAnalysisFlags, HasFlagNeedsConfidenceOfOneHalf) {
    Scene s = interior();
    s.flags.push_back({FlagCode::MinorOnSet, {}, 0.49});
    s.flags.push_back({FlagCode::Fire, {}, 0.5});
    // hasFlag demands a confidence of at least 0.5, so 0.49 fails and 0.5 passes; hasFlagCode
    // looks only at the code.
    EXPECT_FALSE(hasFlag(s, FlagCode::MinorOnSet));
    EXPECT_TRUE(hasFlagCode(s, FlagCode::MinorOnSet));
    EXPECT_TRUE(hasFlag(s, FlagCode::Fire));
    EXPECT_FALSE(hasFlagCode(s, FlagCode::Stunt));
}

// --- the demo screenplay, end to end through the parser ----------------------------------------

std::string readFixture(const std::string& name) {
    // A missing file yields an empty string, which the demo test rejects before parsing.
    std::ifstream in(std::string(ORVEX_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

TEST(SceneAnalysisDemo, FlagsGroupsAndCastOfTheDemoScreenplay) {
    const std::string text = readFixture("ledger-of-the-sea.fountain");
    ASSERT_FALSE(text.empty());
    // A clock fixed at 0 keeps the breakdown's clock-derived values the same on every run.
    const FixedClock clock(0);
    const Breakdown b = analyse(text, ScriptFormat::Fountain, "prj_demo", clock);
    ASSERT_EQ(b.scenes.size(), 9u);

    using Flags = std::vector<std::pair<FlagCode, double>>;
    struct Expected {
        Flags flags;
        EnvironmentClass env;
    };
    const auto OI = EnvironmentClass::OrdinaryInterior;
    const auto OE = EnvironmentClass::OrdinaryExterior;
    const auto EX = EnvironmentClass::ExoticLocation;
    // Flags with two excerpts score 0.9 and flags with one score 0.85, as Weather and Water in the
    // wheelhouse show.
    const std::vector<Expected> expected = {
        // Wheelhouse: "sea"; "Rain" and "Lightning".
        {{{FlagCode::Water, 0.85}, {FlagCode::Weather, 0.9}}, OI},
        // Deck: "crash" and "leaps"; "Waves crash"; "storm"; no FIGHT from "fights".
        {{{FlagCode::Stunt, 0.9},
          {FlagCode::Water, 0.85},
          {FlagCode::Weather, 0.85},
          {FlagCode::NightExterior, 0.95}},
         OE},
        {{}, OI},
        // Chapel by day: HARBOR in the heading; "Candles burn".
        {{{FlagCode::Water, 0.85}, {FlagCode::Fire, 0.9}}, OI},
        {{}, OI},
        // The wreck: UNDERWATER in the heading.
        {{{FlagCode::Water, 0.85}}, EX},
        // The hold: "flooded" and UNDERWATER.
        {{{FlagCode::Water, 0.9}}, EX},
        // Festival at dusk: HARBOR; "Hundreds of", "procession", "crowd".
        {{{FlagCode::Water, 0.85}, {FlagCode::Crowd, 0.9}, {FlagCode::NightExterior, 0.95}}, OE},
        // Chapel by night: "sea" and HARBOR.
        {{{FlagCode::Water, 0.9}}, OI},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Scene& s = b.scenes[i];
        ASSERT_EQ(s.flags.size(), expected[i].flags.size()) << s.heading;
        for (std::size_t f = 0; f < s.flags.size(); ++f) {
            EXPECT_EQ(s.flags[f].flag, expected[i].flags[f].first) << s.heading;
            EXPECT_NEAR(s.flags[f].confidence, expected[i].flags[f].second, 1e-9) << s.heading;
        }
        EXPECT_EQ(s.environmentClass, expected[i].env) << s.heading;
    }
    // Weather in the wheelhouse keeps both its excerpts, Rain and Lightning.
    EXPECT_EQ(b.scenes[0].flags[1].evidence.size(), 2u);
    // Scene 2's fourth flag is NightExterior, whose only evidence is the full heading.
    EXPECT_EQ(b.scenes[1].flags[3].evidence,
              std::vector<std::string>{"EXT. NORTH ATLANTIC - TRAWLER DECK - NIGHT"});

    ASSERT_EQ(b.locations.size(), 6u);
    const LocationGroup& wheelhouse = b.locations[0];
    EXPECT_EQ(wheelhouse.name, "Fishing Trawler \u2014 Wheelhouse");
    EXPECT_EQ(wheelhouse.sceneIds, (std::vector<std::string>{"scn_001", "scn_003", "scn_005"}));
    EXPECT_EQ(wheelhouse.totalPageEighths, 4);
    // The wheelhouse amortizes through its three scenes, since 4 eighths is far below 16.
    EXPECT_TRUE(wheelhouse.volumeAmortizes);
    EXPECT_EQ(wheelhouse.environmentClass, OI);
    EXPECT_EQ(b.locations[2].sceneIds, (std::vector<std::string>{"scn_004", "scn_009"}));
    for (std::size_t g = 1; g < b.locations.size(); ++g)
        EXPECT_FALSE(b.locations[g].volumeAmortizes);
    // The ninth scene, the night chapel, joins the chapel group loc_3 with scene 4.
    EXPECT_EQ(b.scenes[8].environmentGroupId, "loc_3");

    ASSERT_EQ(b.characters.size(), 3u);
    const auto expectCharacter = [](const Character& c, const char* name, int scenes, int lines,
                                    CastBand band) {
        EXPECT_EQ(c.name, name);
        EXPECT_EQ(c.sceneCount, scenes) << name;
        EXPECT_EQ(c.dialogueLines, lines) << name;
        EXPECT_EQ(c.castBand, band) << name;
    };
    // MIRA's 5 of 9 scenes is a 0.56 share, past 0.3 for lead; DANIEL's 2 / 9 ≈ 0.22 clears 0.15
    // for supporting; FATHER OKAFOR at 1 / 9 with one line falls to featured extra.
    expectCharacter(b.characters[0], "MIRA", 5, 6, CastBand::Lead);
    expectCharacter(b.characters[1], "DANIEL", 2, 3, CastBand::Supporting);
    expectCharacter(b.characters[2], "FATHER OKAFOR", 1, 1, CastBand::FeaturedExtra);

    // Coverage runs inside the parser too: the daytime wheelhouse two-hander (4 lines).
    std::vector<std::string> codes;
    // Shot codes are the scene index, 5 for the fifth scene, followed by a letter for each
    // suggested shot.
    for (const Shot& shot : b.scenes[4].suggestedShots) codes.push_back(shot.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"5-A", "5-B", "5-C"}));
}

}  // namespace
}  // namespace orvex::core
