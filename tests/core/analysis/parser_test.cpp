/*
 * Tests the script analyser by feeding it text in several formats and checking the Breakdown it
 * returns: its scenes, warnings in order, page estimates and statistics. Each call to analyse gets
 * the same fixed clock, so the parse timestamp can be compared as a literal. The lower-level
 * readers for headings, lines, cues and FDX paragraphs are checked separately through case tables,
 * and elementsOf flattens their output into comparable strings. The hostile-input tests use
 * megabyte-scale lines, random bytes and broken XML, and assert only invariants such as valid
 * UTF-8 output, at least one page and no exceptions.
 */
#include "core/analysis/parser.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "core/analysis/script_format.hpp"
#include "core/common/utf8.hpp"

namespace orvex::core {
namespace {

// Every analyse call in this file passes this clock, so Breakdown::parsedAt is deterministic and
// DemoScreenplay can check it as an exact string.
const FixedClock kClock(1782907200000);  // 2026-07-01T12:00:00.000Z

// Reads the whole file as raw bytes. If the file cannot be opened the stream has no content, so
// the result is an empty string, and callers treat that as "file absent".
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // Streaming the buffer copies every byte, including NUL and invalid UTF-8, with no newline
    // translation.
    s << in.rdbuf();
    return s.str();
}

// ORVEX_TEST_DATA_DIR is a string-literal macro, so the path is joined at compile time by literal
// concatenation.
std::string demoScript() {
    return readFile(ORVEX_TEST_DATA_DIR "/ledger-of-the-sea.fountain");
}

// Elements as "type:text" strings, which keeps the tables readable.
std::vector<std::string> elementsOf(std::string_view text, ScriptFormat format,
                                    std::vector<std::string>* warnings = nullptr) {
    // Fallback sink used when the caller passes no warnings pointer, so readElements always gets a
    // valid reference.
    std::vector<std::string> local;
    std::vector<std::string> out;
    // toString yields the element type's label (for example "scene-heading"), which the test
    // tables spell out.
    for (const ScriptElement& e : readElements(text, format, warnings ? *warnings : local))
        out.push_back(std::string(toString(e.type)) + ":" + e.text);
    return out;
}

// These strings must match the analyser's warnings byte for byte, including the em dash, because
// the tests compare whole warning vectors.
constexpr std::string_view kFewHeadings =
    "Few scene headings found in plaintext \u2014 page-eighth estimates will be coarse.";
constexpr std::string_view kNoHeadings =
    "No scene headings detected \u2014 check the file format selection.";
constexpr std::string_view kNoCues =
    "No character cues detected \u2014 cast extraction unavailable for this file.";
constexpr std::string_view kFdxFallback =
    "FDX contained no typed paragraphs \u2014 file may be corrupt; falling back to plaintext heuristics.";

// End-to-end check on the bundled demo screenplay: scene splitting, per-scene fields and the
// aggregate statistics derived from them.
TEST(Parser, DemoScreenplay) {
    const std::string text = demoScript();
    ASSERT_FALSE(text.empty());
    const Breakdown b = analyse(text, ScriptFormat::Fountain, "prj_demo", kClock);
    // Every later index into b.scenes relies on exactly nine scenes, so this is a hard assertion.
    ASSERT_EQ(b.scenes.size(), 9u);
    std::vector<int> eighths;
    for (const Scene& s : b.scenes) eighths.push_back(s.pageEighths);
    // The eighths sum to 10 (eight scenes of 1 plus one of 2), which is the
    // estimatedPageEighthsTotal checked below; ten eighths still yields a pageCount of 1.
    EXPECT_EQ(eighths, (std::vector<int>{1, 1, 1, 1, 2, 1, 1, 1, 1}));
    EXPECT_EQ(b.pageCount, 1);
    EXPECT_TRUE(b.warnings.empty());
    EXPECT_EQ(b.engineVersion, "sa-1.3.0");
    EXPECT_EQ(b.projectId, "prj_demo");
    EXPECT_EQ(b.parsedAt, "2026-07-01T12:00:00.000Z");
    EXPECT_EQ(b.format, ScriptFormat::Fountain);

    const Scene& first = b.scenes[0];
    EXPECT_EQ(first.id, "scn_001");
    EXPECT_EQ(first.heading, "INT. FISHING TRAWLER - WHEELHOUSE - NIGHT");
    EXPECT_EQ(first.location, "Fishing Trawler \u2014 Wheelhouse");
    EXPECT_EQ(first.timeOfDay, TimeOfDay::Night);
    // 0.92 is the confidence a conventional INT./EXT. heading receives. A heading without an
    // INT/EXT prefix gets 0.6, as ScenesHeadingsAndConfidence shows.
    EXPECT_DOUBLE_EQ(first.confidence, 0.92);
    // The fifth scene lists the same two names in the opposite order, so character lists are not
    // sorted alphabetically.
    EXPECT_EQ(first.characters, (std::vector<std::string>{"MIRA", "DANIEL"}));
    EXPECT_EQ(first.dialogueLines, 2);
    EXPECT_EQ(first.actionLines, 2);
    EXPECT_EQ(
        first.synopsis,
        "Rain hammers the glass. MIRA VOSS (38), salt-hardened, fights the wheel. Lightning reveals the mountainous sea beyond the windshield.");

    const Scene& fifth = b.scenes[4];
    EXPECT_EQ(fifth.heading, "INT. FISHING TRAWLER - WHEELHOUSE - DAY");
    EXPECT_EQ(fifth.characters, (std::vector<std::string>{"DANIEL", "MIRA"}));
    EXPECT_EQ(fifth.dialogueLines, 4);

    const Scene& hold = b.scenes[6];
    EXPECT_EQ(hold.intExt, IntExt::Int);
    EXPECT_EQ(hold.location, "The Castellan \u2014 Cargo Hold \u2014 Underwater");
    EXPECT_EQ(hold.timeOfDay, TimeOfDay::Continuous);
    EXPECT_EQ(b.scenes[7].timeOfDay, TimeOfDay::Dusk);
    EXPECT_EQ(b.scenes[1].intExt, IntExt::Ext);

    // 6 of 9 interiors, 5 of 9 at night or dusk, 10 dialogue against 10 action lines.
    EXPECT_EQ(b.stats.totalScenes, 9);
    // 6/9 is 66.7 and 5/9 is 55.6, so the expected 67 and 56 show that percentages are rounded to
    // the nearest integer, not truncated.
    EXPECT_EQ(b.stats.intPct, 67);
    EXPECT_EQ(b.stats.nightPct, 56);
    EXPECT_EQ(b.stats.dialoguePct, 50);
    EXPECT_EQ(b.stats.estimatedPageEighthsTotal, 10);
}

// Each row gives a heading and the interior/exterior flag, title-cased location and time of day
// expected from readHeading. The rows show several rules. Recognised time words are taken from the
// last dash-separated part, and DAY FOR NIGHT counts as night. An unrecognised word such as
// MIDNIGHT stays in the location. SAME is dropped but gives no time. " - ", " -- ", en and em
// dashes become " — ", while "-B" and "---" are kept as written. Only ASCII letters are
// capitalised at word starts, as the Café row shows.
TEST(Parser, HeadingReader) {
    const struct {
        const char* heading;
        IntExt intExt;
        const char* location;
        TimeOfDay time;
    } cases[] = {
        {"INT. KITCHEN - DAY", IntExt::Int, "Kitchen", TimeOfDay::Day},
        {"EXT. NORTH ATLANTIC - TRAWLER DECK - NIGHT", IntExt::Ext,
         "North Atlantic \u2014 Trawler Deck", TimeOfDay::Night},
        {"INT. DINER - DAY FOR NIGHT", IntExt::Int, "Diner", TimeOfDay::Night},
        {"EXT. ROOF - MIDNIGHT", IntExt::Ext, "Roof \u2014 Midnight", TimeOfDay::Unknown},
        {"INT. HALL - SAME", IntExt::Int, "Hall", TimeOfDay::Unknown},
        {"EXT. ROAD", IntExt::Ext, "Road", TimeOfDay::Unknown},
        {"EXT. DAY-CARE CENTER", IntExt::Ext, "Day-Care Center", TimeOfDay::Unknown},
        {"FLASHBACK", IntExt::Unknown, "Flashback", TimeOfDay::Unknown},
        {"INT./EXT. CAR - MOVING - DAY", IntExt::IntExt, "Car \u2014 Moving", TimeOfDay::Day},
        {"EXT/INT GARAGE -- NIGHT", IntExt::IntExt, "Garage", TimeOfDay::Night},
        {"I/E. VAN \u2013 DUSK", IntExt::IntExt, "Van", TimeOfDay::Dusk},
        {"EXT BEACH \u2014 SUNRISE", IntExt::Ext, "Beach", TimeOfDay::Dawn},
        {"INT. O'BRIEN'S BAR - EVENING", IntExt::Int, "O'brien's Bar", TimeOfDay::Dusk},
        {"EXT. FIELD - MAGIC HOUR", IntExt::Ext, "Field", TimeOfDay::MagicHour},
        {"INT. LAB - LATER", IntExt::Int, "Lab", TimeOfDay::Later},
        {"INT. HOUSE/GARAGE - KITCHEN", IntExt::Int, "House/Garage \u2014 Kitchen",
         TimeOfDay::Unknown},
        {"INT. CAF\u00C9 \u00C9TOILE - NIGHT", IntExt::Int, "Caf\u00E9 \u00E9toile",
         TimeOfDay::Night},
        {"INT. A-B - C - DAY", IntExt::Int, "A-B \u2014 C", TimeOfDay::Day},
        // Separator edge cases: runs of blanks, stray dashes, wide spaces.
        {"INT. A  -  B - DAY", IntExt::Int, "A \u2014 B", TimeOfDay::Day},
        {"INT. A - - B", IntExt::Int, "A \u2014 - B", TimeOfDay::Unknown},
        {"INT. A --- B", IntExt::Int, "A --- B", TimeOfDay::Unknown},
        {"INT. A -- - B", IntExt::Int, "A \u2014 - B", TimeOfDay::Unknown},
        {"INT. A -B - DAY", IntExt::Int, "A -B", TimeOfDay::Day},
        {"EXT. PIER\u3000\u2014\u3000NIGHT", IntExt::Ext, "Pier", TimeOfDay::Night},
    };
    // The heading is streamed into each failure message so a failing row can be identified.
    for (const auto& c : cases) {
        const HeadingParts parts = readHeading(c.heading);
        EXPECT_EQ(parts.intExt, c.intExt) << c.heading;
        EXPECT_EQ(parts.location, c.location) << c.heading;
        EXPECT_EQ(parts.timeOfDay, c.time) << c.heading;
    }
}

// Each row is Fountain text and the elements readElements must produce. Cue detection needs an
// upper-case line of at most 42 characters whose next line is neither blank nor a heading. Once
// dialogue starts, even a cue-like line is dialogue until a blank line. "INTERIOR" and "EXT.ROOF"
// (no space) are not headings. A transition needs its colon, in any case.
TEST(Parser, LineClassifier) {
    using V = std::vector<std::string>;
    const struct {
        const char* text;
        V elements;
    } cases[] = {
        {"int. kitchen - day", {"scene-heading:int. kitchen - day"}},
        {"INTERIOR\n\nEXT.ROOF", {"action:INTERIOR", "action:EXT.ROOF"}},
        {".FLASHBACK", {"scene-heading:FLASHBACK"}},
        {". Dream sequence", {"scene-heading:Dream sequence"}},
        {"...", {"action:..."}},
        {"BACK TO:\nCut to:\ncut to black\nFADE IN:",
         {"transition:BACK TO:", "transition:Cut to:", "action:cut to black",
          "transition:FADE IN:"}},
        {"MIRA\nHold together.\n(beat)\nHold.",
         {"character:MIRA", "dialogue:Hold together.", "parenthetical:(beat)", "dialogue:Hold."}},
        // Empty line or heading after an upper-case line: action, not a cue.
        {"MIRA\n\nShe waits.", {"action:MIRA", "action:She waits."}},
        {"MIRA\nINT. HOUSE - DAY", {"action:MIRA", "scene-heading:INT. HOUSE - DAY"}},
        {"MIRA", {"action:MIRA"}},
        // Longer than 42 characters: action.
        {"A VERY LONG UPPER CASE LINE THAT RUNS ON AND ON\nText.",
         {"action:A VERY LONG UPPER CASE LINE THAT RUNS ON AND ON", "action:Text."}},
        {"Mira\nHello.", {"action:Mira", "action:Hello."}},
        // A cue-like line inside dialogue stays dialogue until a blank line.
        {"MIRA\nHello.\nDANIEL\nHi.",
         {"character:MIRA", "dialogue:Hello.", "dialogue:DANIEL", "dialogue:Hi."}},
        {"MIRA (V.O.)\nHi.", {"character:MIRA", "dialogue:Hi."}},
        {"MIRA (V.O.) (CONT'D)\nHi.", {"character:MIRA", "dialogue:Hi."}},
        {"EDWARD (CONT\u2019D)\nHi.", {"character:EDWARD", "dialogue:Hi."}},
        {"EDWARD (CONT\u2019D.)\nHi.", {"character:EDWARD", "dialogue:Hi."}},
        {"WILL (V.O.)(CONT\u2019D)\nHi.", {"character:WILL", "dialogue:Hi."}},
        // A Fountain cue may end in the dual-dialogue caret.
        {"DANIEL ^\nHi.", {"character:DANIEL", "dialogue:Hi."}},
        {"DR. O'NEIL (ON PHONE)\nHi.", {"character:DR. O'NEIL", "dialogue:Hi."}},
        // Sections and synopses are skipped and end dialogue; boneyard text is not script, and a
        // line that held only boneyard is gone (the speech goes on past it).
        {"# ACT ONE\n= The storm\n/*\nA note.\n*/", {}},
        {"MIRA\nHi.\n# Beat\nThere.", {"character:MIRA", "dialogue:Hi.", "action:There."}},
        {"MIRA\nHi.\n/* cut */\nThere.", {"character:MIRA", "dialogue:Hi.", "dialogue:There."}},
        // CR LF, lone CR, tabs and no-break spaces are normalised.
        {"MIRA\r\n\tHello there\r\rINT.\u00A0HOUSE - DAY",
         {"character:MIRA", "dialogue:Hello there", "scene-heading:INT. HOUSE - DAY"}},
    };
    // The warnings argument is omitted, so readElements writes into elementsOf's local vector and
    // any warnings are discarded here.
    for (const auto& c : cases) {
        EXPECT_EQ(elementsOf(c.text, ScriptFormat::Fountain), c.elements) << c.text;
    }
}

// Trailing parenthesised extensions and a space-separated dual-dialogue caret are removed. Input
// stays unchanged when nothing would be left ("(V.O.)"), when parentheses do not balance, when
// text follows the closing parenthesis, or when the caret has no space before it. Nested
// parentheses count as one extension, and surrounding blanks are trimmed.
TEST(Parser, CueCleanUp) {
    const struct {
        const char* cue;
        const char* name;
    } cases[] = {
        {"MIRA (V.O.)", "MIRA"},
        {"MIRA (VO)", "MIRA"},
        {"MIRA (O.S.)", "MIRA"},
        {"MIRA (o.c.)", "MIRA"},
        {"MIRA (CONT'D)", "MIRA"},
        {"MIRA (CONTD)", "MIRA"},
        {"MIRA (CONT\u2019D)", "MIRA"},
        {"MIRA (V.O.) (CONT'D)", "MIRA"},
        {"MIRA ^", "MIRA"},
        {"MIRA (V.O.) ^", "MIRA"},
        {"MIRA (CONT\u2018D)", "MIRA"},
        {"MIRA (PRELAP)", "MIRA"},
        {"WILL (V.O.) (CONT\u2019D)", "WILL"},
        {"WILL (ON PHONE)", "WILL"},
        {"JOSEPHINE (O.S., PRELAP)", "JOSEPHINE"},
        {"EDWARD (V.0.)", "EDWARD"},
        {"MIRA (V.O. (FILTERED))", "MIRA"},
        {"MIRA ^ (V.O.)", "MIRA"},
        {"(V.O.)", "(V.O.)"},  // nothing but the extension: kept
        {"MIRA V.O.)", "MIRA V.O.)"},
        {"MIRA (V.O.", "MIRA (V.O."},
        {"MIRA    (V.O.)   ", "MIRA"},
        {"MIRA(O.S)", "MIRA"},
        {"MIRA (V.O.)X", "MIRA (V.O.)X"},
        {"MIRA^", "MIRA^"},
    };
    // Each row is compared exactly, so a stray trailing space left by the clean-up would fail the
    // row.
    for (const auto& c : cases) EXPECT_EQ(cleanCueName(c.cue), c.name) << c.cue;
}

// A cue counts as voice-over when any of its extensions is V.O. This includes a later extension, a
// comma-separated entry, a nested one or the "V.0." spelling with a zero. O.S. or CONT'D alone
// does not count, and neither does a bare extension with no name.
TEST(Parser, VoiceOverCues) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"WILL (V.O.)", true},
        {"WILL (V.O.) (CONT'D)", true},
        {"WILL (CONT'D) (V.O.)", true},
        {"WILL (VO) ^", true},
        {"WILL (O.S., V.O.)", true},
        {"EDWARD (V.0.)", true},
        {"MIRA (V.O. (FILTERED))", true},
        {"WILL (O.S.)", false},
        {"WILL (CONT'D)", false},
        {"VOSS", false},
        {"(V.O.)", false},  // nothing but the extension: no name to mark
    };
    for (const auto& [cue, voiceOver] : cases) EXPECT_EQ(isVoiceOverCue(cue), voiceOver) << cue;
}

// The Title: line is a title-page field and produces no scene. The lower-case heading is stored
// upper-cased, while the forced ".FLASHBACK" heading loses its dot and gets an Unknown
// interior/exterior flag.
TEST(Parser, ScenesHeadingsAndConfidence) {
    const Breakdown b = analyse(
        "Title: Test\n\nint. kitchen - day\n\nMIRA\nHi.\n\n.FLASHBACK\n\nRain falls on the roof.\n",
        ScriptFormat::Fountain, "p", kClock);
    ASSERT_EQ(b.scenes.size(), 2u);
    EXPECT_EQ(b.scenes[0].heading, "INT. KITCHEN - DAY");
    EXPECT_EQ(b.scenes[0].location, "Kitchen");
    EXPECT_DOUBLE_EQ(b.scenes[0].confidence, 0.92);
    EXPECT_EQ(b.scenes[1].id, "scn_002");
    EXPECT_EQ(b.scenes[1].heading, "FLASHBACK");
    EXPECT_EQ(b.scenes[1].intExt, IntExt::Unknown);
    // The forced heading has no INT/EXT prefix, hence the lower confidence.
    EXPECT_DOUBLE_EQ(b.scenes[1].confidence, 0.6);
    EXPECT_EQ(b.scenes[1].synopsis, "Rain falls on the roof.");
    EXPECT_TRUE(b.warnings.empty());
}

// "Fifteen chars!!" is exactly 15 characters and is passed over for the synopsis. The 16-character
// line is the first one taken.
TEST(Parser, SynopsisNeedsMoreThanFifteenCharacters) {
    const Breakdown b = analyse("INT. A - DAY\nFifteen chars!!\nSixteen chars!!!\n",
                                ScriptFormat::Fountain, "p", kClock);
    ASSERT_EQ(b.scenes.size(), 1u);
    // The shorter line is skipped only for the synopsis. It still counts toward the two action
    // lines.
    EXPECT_EQ(b.scenes[0].synopsis, "Sixteen chars!!!");
    EXPECT_EQ(b.scenes[0].actionLines, 2);
}

// Line length for the page estimate is measured in code points. Each é is two UTF-8 bytes, so a
// byte count would double every line.
TEST(Parser, CountsCharactersNotBytes) {
    // A heading plus 54 lines of 58 two-byte characters is 55 counted lines: one page (8 eighths).
    // Counting bytes would make each line two.
    auto sceneOf = [](std::size_t charsPerLine) {
        std::string text = "INT. A - DAY\n";
        std::string line;
        for (std::size_t i = 0; i < charsPerLine; ++i) line += "\u00E9";
        for (int i = 0; i < 54; ++i) text += line + "\n";
        return analyse(text, ScriptFormat::Fountain, "p", kClock).scenes.at(0);
    };
    EXPECT_EQ(sceneOf(58).pageEighths, 8);
    // At 59 characters every body line wraps into two counted lines, giving 1 + 108 = 109 lines,
    // which is double the 55-line case.
    EXPECT_EQ(sceneOf(59).pageEighths, 16);  // 1 + 108 lines

    // The synopsis cut keeps 159 characters and an ellipsis, never splitting a character.
    const Scene s = sceneOf(200);
    // 159 kept é characters plus the U+2026 ellipsis make the 160 code points checked here.
    EXPECT_EQ(codePointCount(s.synopsis), 160u);
    EXPECT_TRUE(isValidUtf8(s.synopsis));
    EXPECT_TRUE(s.synopsis.ends_with("\u00E9\u2026"));
}

// A lone 0xC9 byte, and 0xFF and 0xFE, are not valid UTF-8. Each is replaced by U+FFFD before
// headings, locations and synopses are built.
TEST(Parser, InvalidBytesAreReadAsReplacementCharacters) {
    const Breakdown b = analyse("INT. CAF\xC9 - NIGHT\nShe orders \xFF\xFE coffee slowly.\n",
                                ScriptFormat::Fountain, "p", kClock);
    ASSERT_EQ(b.scenes.size(), 1u);
    EXPECT_EQ(b.scenes[0].heading, "INT. CAF\uFFFD - NIGHT");
    EXPECT_EQ(b.scenes[0].location, "Caf\uFFFD");
    EXPECT_EQ(b.scenes[0].synopsis, "She orders \uFFFD\uFFFD coffee slowly.");
    // Serialising the breakdown to JSON must not throw, which depends on every stored string being
    // valid UTF-8 after replacement.
    EXPECT_NO_THROW((void)Json(b).dump());
}

// Warnings are compared as whole ordered vectors. Plaintext and PdfText input with fewer than two
// headings gets the few-headings warning first, and Fountain input never does. The no-headings
// warning follows when there are none. The no-cues warning appears only in rows that found a
// heading.
TEST(Parser, PlainTextAndWarningsInOrder) {
    const struct {
        const char* text;
        ScriptFormat format;
        std::size_t scenes;
        std::vector<std::string_view> warnings;
    } cases[] = {
        {"", ScriptFormat::Fountain, 0, {kNoHeadings}},
        {"Just some prose.\nMore prose.", ScriptFormat::Plaintext, 0, {kFewHeadings, kNoHeadings}},
        {"INT. A - DAY\nSomething happens here.",
         ScriptFormat::Plaintext,
         1,
         {kFewHeadings, kNoCues}},
        {"INT. A - DAY\nMIRA\nHi.", ScriptFormat::PdfText, 1, {kFewHeadings}},
        {"INT. A - DAY\nMIRA\nHi.\n\nEXT. B - NIGHT\nRain.", ScriptFormat::Plaintext, 2, {}},
        {"INT. A - DAY\nSomething happens here.", ScriptFormat::Fountain, 1, {kNoCues}},
    };
    for (const auto& c : cases) {
        const Breakdown b = analyse(c.text, c.format, "p", kClock);
        EXPECT_EQ(b.scenes.size(), c.scenes) << c.text;
        // The expected side is converted to std::string so the vectors compare element by element
        // with the produced warnings.
        EXPECT_EQ(std::vector<std::string>(c.warnings.begin(), c.warnings.end()), b.warnings)
            << c.text;
    }
}

// A script holding only a title-page field produces nothing, yet pageCount is still 1, and every
// statistic equals a default-constructed BreakdownStats.
TEST(Parser, EmptyScriptHasNoScenesAndZeroStatistics) {
    const Breakdown b = analyse("Title: Nothing\n", ScriptFormat::Fountain, "p", kClock);
    EXPECT_TRUE(b.scenes.empty());
    EXPECT_TRUE(b.characters.empty());
    EXPECT_TRUE(b.locations.empty());
    EXPECT_EQ(b.pageCount, 1);
    EXPECT_EQ(b.stats, BreakdownStats{});
}

// Each row is FDX XML and the elements expected from it. Text runs in a paragraph are joined and
// trimmed, so "Mira " plus "waits." gives "Mira waits.". General and Shot paragraphs map to
// action, and cues are cleaned of extensions and the caret. Entities are decoded in a single pass,
// so "&amp;lt;" ends as "&lt;". &apos;, hexadecimal references, "&#;" and a reference with no
// semicolon stay as written. An out-of-range decimal reference becomes U+FFFD.
TEST(Parser, FdxReader) {
    using V = std::vector<std::string>;
    const struct {
        const char* xml;
        V elements;
    } cases[] = {
        {R"(<Content><Paragraph Type="Scene Heading"><Text>INT. HOUSE - DAY</Text></Paragraph>
<Paragraph Type="Action"><Text>Mira </Text><Text Style="Bold">waits.</Text></Paragraph>
<Paragraph Alignment="Left" Type="Character"><Text>MIRA (CONT’D)</Text></Paragraph>
<Paragraph Type="Parenthetical"><Text>(quietly)</Text></Paragraph>
<Paragraph Type="Dialogue"><Text>  Hello.  </Text></Paragraph>
<Paragraph Type="Transition"><Text>CUT TO:</Text></Paragraph>
<Paragraph Type="General"><Text>General text</Text></Paragraph>
<Paragraph Type="Shot"><Text>ANGLE ON</Text></Paragraph>
<Paragraph Type="Character"><Text>DANIEL ^</Text></Paragraph></Content>)",
         {"scene-heading:INT. HOUSE - DAY", "action:Mira waits.", "character:MIRA",
          "parenthetical:(quietly)", "dialogue:Hello.", "transition:CUT TO:", "action:General text",
          "action:ANGLE ON", "character:DANIEL"}},
        // Each entity is decoded once; unknown and hexadecimal references stay as written.
        {R"(<Paragraph Type="Action"><Text>Tom &amp;lt; Jerry &amp; &#233;t&#233; &apos;x&apos; &#x41; &lt;b&gt; &quot;q&quot;</Text></Paragraph>)",
         {"action:Tom &lt; Jerry & \u00E9t\u00E9 &apos;x&apos; &#x41; <b> \"q\""}},
        {R"(<Paragraph Type="Action"><Text>bad &#99999999999; &#; &#12</Text></Paragraph>)",
         {"action:bad \uFFFD &#; &#12"}},
        // No Type attribute, an empty Type, and empty text are skipped.
        {R"(<Paragraph><Text>untyped</Text></Paragraph><Paragraph Type=""><Text>x</Text></Paragraph><Paragraph Type="Action"><Text>  </Text></Paragraph><Paragraph Type="Action"><Text>kept</Text></Paragraph>)",
         {"action:kept"}},
        // Paragraph text outside Text runs is not read.
        {R"(<Paragraph Type="Action">loose<Text>run</Text></Paragraph>)", {"action:run"}},
    };
    for (const auto& c : cases) {
        V warnings;
        EXPECT_EQ(elementsOf(c.xml, ScriptFormat::Fdx, &warnings), c.elements) << c.xml;
        // None of these inputs trigger the FDX fallback, so the reader must report no warnings.
        EXPECT_TRUE(warnings.empty()) << c.xml;
    }
}

// The only typed paragraph has empty text and the others have no Type, so no typed paragraph has
// content. The analyser then warns and re-reads the document as plaintext, with markup removed,
// which finds the heading and the action line.
TEST(Parser, FdxFallsBackToPlainText) {
    const std::string xml =
        "<FinalDraft><Content><Paragraph Type=\"Action\"><Text></Text></Paragraph><Paragraph>INT. HOUSE - DAY</Paragraph><Paragraph>Nobody speaks here.</Paragraph></Content></FinalDraft>";
    const Breakdown b = analyse(xml, ScriptFormat::Fdx, "p", kClock);
    ASSERT_EQ(b.scenes.size(), 1u);
    EXPECT_EQ(b.scenes[0].heading, "INT. HOUSE - DAY");
    EXPECT_EQ(b.scenes[0].synopsis, "Nobody speaks here.");
    // After the fallback the text is treated as plaintext, so the single heading also triggers the
    // few-headings warning, followed by no-cues.
    EXPECT_EQ(b.warnings,
              (std::vector<std::string>{std::string(kFdxFallback), std::string(kFewHeadings),
                                        std::string(kNoCues)}));
    // An empty FDX document falls back as well. With no headings found, the no-headings warning
    // replaces the no-cues warning.
    const Breakdown empty = analyse("<FinalDraft/>", ScriptFormat::Fdx, "p", kClock);
    EXPECT_EQ(empty.warnings,
              (std::vector<std::string>{std::string(kFdxFallback), std::string(kFewHeadings),
                                        std::string(kNoHeadings)}));
}

// The extension is matched without regard to case, and .spmd counts as Fountain. A name with no
// dot ("fdx") or an empty name gives Plaintext.
TEST(Parser, FormatFromFileName) {
    const struct {
        const char* name;
        ScriptFormat format;
    } cases[] = {{"a.pdf", ScriptFormat::PdfText},       {"A.PDF", ScriptFormat::PdfText},
                 {"x.fountain", ScriptFormat::Fountain}, {"x.Spmd", ScriptFormat::Fountain},
                 {"x.fdx", ScriptFormat::Fdx},           {"x.txt", ScriptFormat::Plaintext},
                 {"fdx", ScriptFormat::Plaintext},       {"", ScriptFormat::Plaintext}};
    for (const auto& c : cases) EXPECT_EQ(formatFromFileName(c.name), c.format) << c.name;
}

}  // namespace
}  // namespace orvex::core

// Large and hostile input completes with sane results (its speed is measured in the benchmarks).
namespace orvex::core {
namespace {

TEST(ParserHostileInput, HugeLinesAndBlankRuns) {
    // The body grows to at least 2 MiB (2u << 20 bytes) on a single line after the heading.
    std::string line = "INT. SHIP - NIGHT\n";
    while (line.size() < (2u << 20)) line += "The sea rises and falls. ";
    const Breakdown one = analyse(line, ScriptFormat::Fountain, "p", kClock);
    ASSERT_EQ(one.scenes.size(), 1u);
    EXPECT_EQ(codePointCount(one.scenes[0].synopsis), 160u);
    // A line this long wraps into thousands of counted lines, so the one scene is estimated at far
    // more than 5000 eighths.
    EXPECT_GT(one.scenes[0].pageEighths, 5000);

    // Long blank runs between stray dashes in a heading and in a cue.
    const std::string blanks(1 << 20, ' ');
    // A 1 MiB run of spaces on each side of the stray dash must still collapse to the single " — "
    // separator, with NIGHT read as the time.
    const Breakdown heading = analyse("INT. A" + blanks + "-" + blanks + "B - NIGHT\n",
                                      ScriptFormat::Fountain, "p", kClock);
    ASSERT_EQ(heading.scenes.size(), 1u);
    EXPECT_EQ(heading.scenes[0].location, "A \u2014 B");
    EXPECT_EQ(heading.scenes[0].timeOfDay, TimeOfDay::Night);
    EXPECT_EQ(cleanCueName("MIRA" + blanks + "(V.O.)" + blanks), "MIRA");
}

// The fixed seed makes the 1 MiB input the same on every run, so any failure can be reproduced.
TEST(ParserHostileInput, RandomBytes) {
    std::mt19937_64 rng(7);
    std::string bytes(1u << 20, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xFF);
    // Plaintext, FDX and Fountain are each fed the same bytes. The FDX pass is likely to fall back
    // to plaintext.
    for (ScriptFormat f : {ScriptFormat::Plaintext, ScriptFormat::Fdx, ScriptFormat::Fountain}) {
        const Breakdown b = analyse(bytes, f, "p", kClock);
        EXPECT_GE(b.pageCount, 1);
        for (const Scene& s : b.scenes) {
            EXPECT_TRUE(isValidUtf8(s.heading));
            EXPECT_TRUE(isValidUtf8(s.synopsis));
            EXPECT_GE(s.pageEighths, 1);
        }
        EXPECT_NO_THROW((void)Json(b).dump());
    }
}

// 20000 alternating paragraphs give 10000 one-eighth scenes.
TEST(ParserHostileInput, LargeAndBrokenFdx) {
    std::string xml = "<FinalDraft><Content>";
    for (int i = 0; i < 20000; ++i) {
        xml += i % 2 == 0
                   ? "<Paragraph Type=\"Scene Heading\"><Text>INT. ROOM " + std::to_string(i) +
                         " - DAY</Text></Paragraph>"
                   : "<Paragraph Type=\"Action\"><Text>Something happens.</Text></Paragraph>";
    }
    xml += "</Content></FinalDraft>";
    const Breakdown big = analyse(xml, ScriptFormat::Fdx, "p", kClock);
    EXPECT_EQ(big.scenes.size(), 10000u);
    // Scene ids are zero-padded to three digits ("scn_001") but keep growing past that width
    // instead of wrapping.
    EXPECT_EQ(big.scenes.back().id, "scn_10000");
    EXPECT_EQ(big.stats.estimatedPageEighthsTotal, 10000);

    // Tags that never close, or never end, fall back to plain text without hanging.
    std::string unclosed, unended;
    // Each Paragraph opens and is never closed, so no paragraph completes and the reader falls
    // back.
    for (int i = 0; i < 50000; ++i) unclosed += "<Paragraph Type=\"Action\"><Text>x</Text>";
    // Each attribute value opens a quote that the next Type= never closes, so the tag never ends.
    for (int i = 0; i < 50000; ++i) unended += "<Paragraph Type=\"\" Type=\"";
    for (const std::string& broken : {unclosed, unended}) {
        const Breakdown b = analyse(broken, ScriptFormat::Fdx, "p", kClock);
        EXPECT_TRUE(b.scenes.empty());
        ASSERT_FALSE(b.warnings.empty());
        EXPECT_EQ(b.warnings.front(), kFdxFallback);
    }
}

}  // namespace
}  // namespace orvex::core

namespace orvex::core {
namespace {

TEST(ParserCorpus, FeatureScreenplayIsPlausible) {
    const std::string text = readFile(ORVEX_SHARED_DIR "/corpus/big-fish.fountain");
    // readFile returns an empty string when the corpus file is missing, so the test is skipped
    // rather than failed.
    if (text.empty()) GTEST_SKIP() << "shared corpus not present";
    const Breakdown b = analyse(text, ScriptFormat::Fountain, "p", kClock);
    EXPECT_GT(b.scenes.size(), 150u);
    EXPECT_LT(b.scenes.size(), 250u);
    EXPECT_GT(b.pageCount, 60);
    EXPECT_TRUE(b.warnings.empty());
    // The file writes EDWARD (CONT’D) with a typographic apostrophe: the cue is EDWARD.
    int edwardScenes = 0;
    for (const Scene& s : b.scenes) {
        for (const std::string& name : s.characters) {
            // No speaker name may keep a CONT'D extension in any spelling, which the typographic
            // apostrophe in this file would otherwise leave behind.
            EXPECT_EQ(name.find("CONT"), std::string::npos) << name;
            if (name == "EDWARD") ++edwardScenes;
        }
    }
    // If the curly-apostrophe extension were not stripped, the speaker's scenes would be counted
    // under a different name and this count would fall short.
    EXPECT_GT(edwardScenes, 50);
}

}  // namespace
}  // namespace orvex::core
