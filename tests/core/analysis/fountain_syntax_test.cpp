// Fountain as writers write it: boneyard, notes, sections, synopses, forced elements, centred
// text, lyrics, page breaks, emphasis and the title page.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/analysis/parser.hpp"

namespace orvex::core {
namespace {

// A fixed clock for analyse, so results repeat across runs.
const FixedClock kClock(1782907200000);

// Flattens each element to type:text plus a style marker. The page-break marker has no leading
// space, so an empty page break reads action:[page break].
std::vector<std::string> elementsOf(std::string_view text) {
    std::vector<std::string> warnings, out;
    for (const ScriptElement& e : readElements(text, ScriptFormat::Fountain, warnings)) {
        std::string item = std::string(toString(e.type)) + ":" + e.text;
        if (e.traits.style == ElementStyle::Centered) item += " [centred]";
        if (e.traits.style == ElementStyle::Lyric) item += " [lyric]";
        if (e.traits.style == ElementStyle::DualCue) item += " [dual]";
        if (e.traits.style == ElementStyle::PageBreak) item += "[page break]";
        out.push_back(item);
    }
    return out;
}

// Each case pairs raw Fountain with the flattened elements expected from it, in order.
TEST(FountainSyntax, Elements) {
    const struct {
        const char* text;
        std::vector<std::string> elements;
    } cases[] = {
        // Boneyard and notes are not script, inline or over several lines.
        {"Mira runs /* and falls */ home.", {"action:Mira runs  home."}},
        {"Mira runs [[cut?]] home.", {"action:Mira runs  home."}},
        {"Mira waits.\n[[A note\nover two lines]]\nShe leaves.",
         {"action:Mira waits.", "action:She leaves."}},
        // Sections and synopses are neither action nor anything else.
        {"# ACT ONE\n\n= Mira loses the boat.\n\nA.", {"action:A."}},
        // Forced elements.
        {".FLASHBACK", {"scene-heading:FLASHBACK"}},
        {"!INT. NOT A HEADING", {"action:INT. NOT A HEADING"}},
        {"!MIRA\nShouts.", {"action:MIRA", "action:Shouts."}},
        {"@McCLANE\nYippee.", {"character:McCLANE", "dialogue:Yippee."}},
        {"> CUT TO BLACK.", {"transition:CUT TO BLACK."}},
        {"> THE END <", {"action:THE END [centred]"}},
        {"~Willy-nilly, the sea.", {"dialogue:Willy-nilly, the sea. [lyric]"}},
        {"A.\n\n===\n\nB.", {"action:A.", "action:[page break]", "action:B."}},
        {"BRICK\nScrew retirement.\n\nSTEEL ^\nScrew retirement.",
         {"character:BRICK", "dialogue:Screw retirement.", "character:STEEL [dual]",
          "dialogue:Screw retirement."}},
        // Emphasis marks are removed before the line is read.
        {"**FADE IN:**", {"transition:FADE IN:"}},
        {"She is *very* _angry_.", {"action:She is very angry."}},
        {"A.\n\nCost: 5 \\* 3.", {"action:A.", "action:Cost: 5 * 3."}},
        // The title page is not script.
        {"Title: X\nAuthor: Y\n\nINT. A - DAY", {"scene-heading:INT. A - DAY"}},
    };
    // The streamed text names the failing case.
    for (const auto& c : cases) EXPECT_EQ(elementsOf(c.text), c.elements) << c.text;
}

// Text inside a boneyard or a note must not produce scenes or flags, while the same word in action
// does.
TEST(FountainSyntax, HiddenTextIsNotAnalysed) {
    const struct {
        const char* name;
        const char* text;
        int scenes;
        bool flagged;
    } cases[] = {
        {"boneyard hides a whole scene",
         "INT. A - DAY\n\nQuiet.\n\n/*\nEXT. B - NIGHT\n\nThe house burns.\n*/\n\nINT. C - DAY\n\nQuiet.",
         2, false},
        {"a note with explosion adds no flag", "INT. A - DAY\n\nQuiet. [[an explosion here?]]", 1,
         false},
        {"the same word as action does", "INT. A - DAY\n\nQuiet. An explosion here.", 1, true},
    };
    // SCOPED_TRACE labels any failure with the case name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Breakdown b = analyse(c.text, ScriptFormat::Fountain, "prj_f", kClock);
        EXPECT_EQ(static_cast<int>(b.scenes.size()), c.scenes);
        // A case counts as flagged if any scene carries at least one flag.
        const bool flagged = std::any_of(b.scenes.begin(), b.scenes.end(),
                                         [](const Scene& s) { return !s.flags.empty(); });
        EXPECT_EQ(flagged, c.flagged);
    }
}

// The expected pages list title, author and credit. Emphasis is stripped, an indented multi-line
// title joins with spaces, and Authors is read like Author. Text not at the top, or a page with
// only a draft date, gives an empty page.
TEST(FountainSyntax, TitlePage) {
    const struct {
        const char* text;
        TitlePage page;
    } cases[] = {
        {"Title: _**BRICK & STEEL**_\nCredit: Written by\nAuthor: Stu Maschwitz\n\nINT. A - DAY",
         {"BRICK & STEEL", "Stu Maschwitz", "Written by"}},
        {"Title:\n    THE LONG\n    ROAD\nAuthors: A and B\n\nText",
         {"THE LONG ROAD", "A and B", {}}},
        {"INT. A - DAY\n\nTitle: not a title page", {}},
        {"Draft date: 2026-07\n\nINT. A - DAY", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(readTitlePage(c.text), c.page) << c.text;
}

}  // namespace
}  // namespace orvex::core
