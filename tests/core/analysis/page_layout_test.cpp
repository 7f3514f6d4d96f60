/*
 * Tests the screenplay page layout. typeset gives each element's absolute row, with kBodyLines
 * rows per page, so row kBodyLines is the top of page two; typesetLines gives the set lines with
 * role, page, row and indent. Small builders mark dialogue, parentheticals and joined action so
 * they follow the line above without a blank line. Cases cover widths and indents, hard breaks of
 * long words, page-break rules for headings, dialogue and action, dual dialogue, line-to-eighths
 * conversion, and a golden dump of the demo screenplay.
 */
#include "core/analysis/page_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace orvex::core {
namespace {

namespace sp = screenplay_page;

// Headings carry default traits, so a blank line precedes them unless they open the script.
ScriptElement heading(std::string text) {
    return {ElementType::SceneHeading, std::move(text), {}};
}
// joined sets the line directly under the previous one; otherwise a blank line comes first.
ScriptElement action(std::string text, bool joined = false) {
    return {ElementType::Action, std::move(text), {.joined = joined}};
}
// Cues are never joined, so a blank line comes before each. DualCue puts the speech beside the
// previous one.
ScriptElement cue(std::string name, ElementStyle style = ElementStyle::Plain) {
    return {ElementType::Character, std::move(name), {.style = style}};
}
ScriptElement dialogue(std::string text) {
    return {ElementType::Dialogue, std::move(text), {.joined = true}};
}
ScriptElement parenthetical(std::string text) {
    return {ElementType::Parenthetical, std::move(text), {.joined = true}};
}

// One-line action paragraphs: each takes its line and the blank line before it, so the k-th
// (from 0) starts at row 2k.
std::vector<ScriptElement> filler(int paragraphs) {
    std::vector<ScriptElement> out;
    for (int i = 0; i < paragraphs; ++i)
        out.push_back(action("Filler line " + std::to_string(i) + "."));
    return out;
}

// A paragraph of `lines` lines set one per line (joined lines), each ending as said.
std::vector<ScriptElement> paragraph(int lines, bool sentences) {
    // Every line after the first is joined, so the paragraph takes consecutive rows. sentences
    // decides whether each line ends with a full stop or a comma, which the action split rule
    // looks for.
    std::vector<ScriptElement> out;
    for (int i = 0; i < lines; ++i)
        out.push_back(action(
            std::string("Paragraph line ") + std::to_string(i) + (sentences ? "." : ","), i > 0));
    return out;
}

// Keeps only the lines of one role, in layout order.
std::vector<SetLine> linesWhere(const std::vector<SetLine>& lines, LineRole role) {
    std::vector<SetLine> out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                 [&](const SetLine& l) { return l.role == role; });
    return out;
}

// Rows count from the top of page one across pages, so the page and the row on it come from
// division by kBodyLines.
int pageOf(int row) {
    return row / sp::kBodyLines;
}
int rowOnPage(int row) {
    return row % sp::kBodyLines;
}

// One of each element type. The rows show a blank line before headings, action, cues and
// transitions and none before parentheticals or dialogue. Each line is also checked against its
// role's indent and width.
TEST(PageLayout, WidthsIndentsAndSpacing) {
    std::vector<ScriptElement> script = {
        heading("INT. HOUSE - DAY"),
        action(std::string(70, 'a').replace(30, 1, " ")),  // 70 characters: wraps once
        cue("MIRA"),
        parenthetical("(quietly, to herself, as the rain keeps on)"),
        dialogue("Hold together. Hold together. Hold together. Hold on."),
        {ElementType::Transition, "CUT TO:", {}},
        heading("EXT. DECK - NIGHT"),
    };
    const std::vector<SetLine> lines = typesetLines(script);
    auto rowsOf = [&](LineRole role) {
        std::vector<int> rows;
        for (const SetLine& l : linesWhere(lines, role)) rows.push_back(l.row);
        return rows;
    };
    EXPECT_EQ(rowsOf(LineRole::Heading), (std::vector<int>{0, 13}));  // one blank line before
    EXPECT_EQ(rowsOf(LineRole::Action), (std::vector<int>{2, 3}));
    EXPECT_EQ(rowsOf(LineRole::Cue), (std::vector<int>{5}));
    EXPECT_EQ(rowsOf(LineRole::Parenthetical), (std::vector<int>{6, 7}));  // 25 wide
    EXPECT_EQ(rowsOf(LineRole::Dialogue), (std::vector<int>{8, 9}));       // 35 wide
    EXPECT_EQ(rowsOf(LineRole::Transition), (std::vector<int>{11}));
    // The default branch covers headings and action, which start at the left margin.
    for (const SetLine& l : lines) {
        const int width = static_cast<int>(l.text.size());
        switch (l.role) {
            case LineRole::Cue:
                EXPECT_EQ(l.indent, sp::kCueIndent);
                break;
            case LineRole::Parenthetical:
                EXPECT_EQ(l.indent, sp::kParentheticalIndent);
                EXPECT_LE(width, sp::kParentheticalWidth) << l.text;
                break;
            case LineRole::Dialogue:
                EXPECT_EQ(l.indent, sp::kDialogueIndent);
                EXPECT_LE(width, sp::kDialogueWidth) << l.text;
                break;
            case LineRole::Transition:
                EXPECT_EQ(l.indent + width, sp::kActionWidth);  // right-aligned
                break;
            default:
                EXPECT_EQ(l.indent, 0);
                EXPECT_LE(width, sp::kActionWidth) << l.text;
        }
    }
}

// A 130-character word has no space to break at, so it is cut at the action width into two full
// lines and the rest.
TEST(PageLayout, LongWordsBreakAtTheWidth) {
    const std::vector<SetLine> lines = typesetLines(std::vector{action(std::string(130, 'x'))});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text.size(), std::size_t{sp::kActionWidth});
    EXPECT_EQ(lines[2].text.size(), std::size_t{130 - 2 * sp::kActionWidth});
}

// The page-break rules, each on a script built to put its case at the foot of page one.
TEST(PageLayout, PageBreakRules) {
    struct Case {
        const char* name;
        std::vector<ScriptElement> script;
        // Checked against the setting; the element of interest is the one after the filler.
        std::function<void(const std::vector<ScriptElement>&, const Typesetting&,
                           const std::vector<SetLine>&, std::size_t)>
            check;
    };
    // Prepends filler paragraphs to the tail. oddRows makes the first filler longer than the
    // action width, so it wraps to two lines and every later row moves down by one.
    auto withFiller = [](int paragraphs, std::vector<ScriptElement> tail, bool oddRows = false) {
        std::vector<ScriptElement> s = filler(paragraphs);
        // The new text still starts with Filler, so the search for the element of interest skips
        // it.
        if (oddRows) s[0].text = "Filler " + std::string(sp::kActionWidth, 'w');
        s.insert(s.end(), tail.begin(), tail.end());
        return s;
    };
    const std::vector<Case> cases = {
        {"a heading at the page's foot moves to the next page with what follows it",
         // 27 paragraphs end on row 52; the heading fits on row 54 but nothing after it does.
         withFiller(27, {heading("INT. HALL - DAY"), action("Quiet.")}),
         [](auto&, const Typesetting& t, auto&, std::size_t at) {
             EXPECT_EQ(t.elementRows[at], sp::kBodyLines);  // row 0 of page 2
             EXPECT_EQ(t.elementRows[at + 1], sp::kBodyLines + 2);
         }},
        {"a heading that fits with the first lines of its scene stays",
         withFiller(24, {heading("INT. HALL - DAY"), action("Quiet.")}),
         [](auto&, const Typesetting& t, auto&, std::size_t at) {
             // 24 paragraphs end on row 46, so the heading lands on 48 after a blank line and its
             // action on 50.
             EXPECT_EQ(t.elementRows[at], 48);
             EXPECT_EQ(t.elementRows[at + 1], 50);
         }},
        {"dialogue splits with (MORE) and NAME (CONT'D), two lines or more on each side",
         // The cue lands on row 48: five dialogue lines and (MORE) fill the page.
         withFiller(24,
                    {cue("MIRA"), dialogue(std::string(34, 'a') + " " + std::string(34, 'b') + " " +
                                           std::string(34, 'c') + " " + std::string(34, 'd') + " " +
                                           std::string(34, 'e') + " " + std::string(34, 'f') + " " +
                                           std::string(34, 'g') + " " + std::string(34, 'h'))}),
         [](auto&, const Typesetting&, const std::vector<SetLine>& lines, std::size_t) {
             // Eight 34-character words fit one per 35-wide dialogue line, so the speech is eight
             // lines. With the cue on row 48, five lines stay on page one and three follow the
             // continued cue.
             const auto more = linesWhere(lines, LineRole::More);
             const auto cont = linesWhere(lines, LineRole::ContinuedCue);
             ASSERT_EQ(more.size(), 1u);
             ASSERT_EQ(cont.size(), 1u);
             EXPECT_EQ(more[0].text, "(MORE)");
             EXPECT_EQ(more[0].page, 0);
             // (MORE) takes the last body row of page one, and MIRA (CONT'D) the first row of page
             // two.
             EXPECT_EQ(more[0].row, sp::kBodyLines - 1);
             EXPECT_EQ(cont[0].text, "MIRA (CONT'D)");
             EXPECT_EQ(cont[0].page, 1);
             EXPECT_EQ(cont[0].row, 0);
             int before = 0, after = 0;
             for (const SetLine& l : linesWhere(lines, LineRole::Dialogue))
                 (l.page == 0 ? before : after)++;
             EXPECT_GE(before, sp::kMinLinesEachSide);
             EXPECT_GE(after, sp::kMinLinesEachSide);
             EXPECT_EQ(before + after, 8);
         }},
        {"a speech that cannot keep two lines on this page moves whole, with no (MORE)",
         withFiller(26,
                    {cue("MIRA"), dialogue(std::string(34, 'a') + " " + std::string(34, 'b') + " " +
                                           std::string(34, 'c') + " " + std::string(34, 'd'))}),
         [](auto&, const Typesetting& t, const std::vector<SetLine>& lines, std::size_t at) {
             // 26 paragraphs end on row 50, so the cue would fall on 52, leaving room for fewer
             // than two dialogue lines before (MORE). The cue and the whole speech start page two
             // instead.
             EXPECT_TRUE(linesWhere(lines, LineRole::More).empty());
             EXPECT_EQ(t.elementRows[at], sp::kBodyLines);
         }},
        {"action without a sentence end in reach moves whole", withFiller(26, paragraph(5, false)),
         [](auto&, const Typesetting& t, auto&, std::size_t at) {
             // The five-line paragraph would start on row 52, but with only commas there is
             // nowhere to split. All of it moves, and the script runs to two pages.
             EXPECT_EQ(t.elementRows[at], sp::kBodyLines);
             EXPECT_EQ(t.pages, 2);
         }},
        {"action splits at a sentence end, two lines or more on each side",
         withFiller(26, paragraph(5, true)),
         [](auto&, const Typesetting& t, auto&, std::size_t at) {
             EXPECT_EQ(t.elementRows[at], 52);                  // lines 52, 53, 54 stay
             EXPECT_EQ(t.elementRows[at + 3], sp::kBodyLines);  // the rest starts page 2
         }},
        {"action that would leave one line for the next page moves whole",
         // A two-line paragraph first puts the filler on odd rows: the last ends on row 51.
         withFiller(26, paragraph(3, true), true),
         [](auto&, const Typesetting& t, auto&, std::size_t at) {
             // Filler on odd rows leaves rows 53 and 54 for the three-line paragraph, which would
             // strand one line on page two, so it moves whole.
             EXPECT_EQ(t.elementRows[at], sp::kBodyLines);
         }},
        {"a page break starts a new page",
         withFiller(
             2, {{ElementType::Action, "", {.style = ElementStyle::PageBreak}}, action("Next.")}),
         [](auto&, const Typesetting& t, auto&, std::size_t at) {
             // The page break itself takes no row and reports -1; the next element starts page
             // two.
             EXPECT_EQ(t.elementRows[at], -1);
             EXPECT_EQ(t.elementRows[at + 1], sp::kBodyLines);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Index of the first element whose text does not start with Filler, which is the element
        // each check inspects.
        const std::size_t at = static_cast<std::size_t>(
            std::find_if(c.script.begin(), c.script.end(),
                         [](const ScriptElement& e) { return !e.text.starts_with("Filler"); }) -
            c.script.begin());
        // Each check gets the script, the row layout and the set lines, all computed from the same
        // script.
        c.check(c.script, typeset(c.script), typesetLines(c.script), at);
    }
}

// The dual cue sets STEEL's speech beside BRICK's, and the rows after the pair are those of the
// taller side.
TEST(PageLayout, DualDialogueTakesTheTallerSide) {
    const std::vector<ScriptElement> speeches = {cue("BRICK"), dialogue("Short."),
                                                 cue("STEEL", ElementStyle::DualCue),
                                                 dialogue(std::string(120, 'x')), action("After.")};
    const Typesetting dual = typeset(speeches);
    // Columns are 28 wide: the second speech is its cue and five lines, the first two lines.
    EXPECT_EQ(dual.elementRows[4], 6 + 1);
    std::vector<ScriptElement> apart = speeches;
    apart[2].traits.style = ElementStyle::Plain;
    // As plain cues the speeches stack: BRICK's two rows, a blank line, STEEL's cue, 120
    // characters in four 35-wide lines, then a blank line before After.
    EXPECT_EQ(typeset(apart).elementRows[4], 2 + 1 + 1 + 4 + 1);  // one after the other
    const std::vector<SetLine> lines = typesetLines(speeches);
    const auto cues = linesWhere(lines, LineRole::Cue);
    ASSERT_EQ(cues.size(), 2u);
    // Side by side, both cues share a row, and the second column sits further right.
    EXPECT_EQ(cues[0].row, cues[1].row);
    EXPECT_GT(cues[1].indent, cues[0].indent);
}

// Converts a count of set lines to page eighths, with a minimum of one even for zero lines; 55
// lines give 8 and 110 give 16.
TEST(PageLayout, EighthsOfLines) {
    const struct {
        int lines, eighths;
    } cases[] = {{0, 1},  {1, 1},  {3, 1},  {10, 1}, {17, 2},
                 {18, 3}, {27, 4}, {55, 8}, {62, 9}, {110, 16}};
    for (const auto& c : cases) EXPECT_EQ(eighthsOfLines(c.lines), c.eighths) << c.lines;
}

}  // namespace
}  // namespace orvex::core

namespace orvex::core {
namespace {

// The demo screenplay as the layout sets it, with each scene's typeset eighths: pinned in
// tests/data/typeset/ (ORVEX_UPDATE_GOLDEN=1 rewrites the file).
TEST(PageLayout, DemoScreenplayGolden) {
    // The demo script is read raw in binary. ORVEX_TEST_DATA_DIR is a string literal, joined to
    // the file name by literal concatenation.
    std::ifstream in(ORVEX_TEST_DATA_DIR "/ledger-of-the-sea.fountain", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> warnings;
    const auto elements = readElements(text.str(), ScriptFormat::Fountain, warnings);
    std::ostringstream out;
    // Each line prints as page:row, both counted from 1, with the row padded to two digits: row 0
    // prints 01 and row 9 prints 10. The indent follows as spaces, then the text.
    for (const SetLine& l : typesetLines(elements)) {
        out << l.page + 1 << ':' << (l.row < 9 ? "0" : "") << l.row + 1 << " |"
            << std::string(static_cast<std::size_t>(l.indent), ' ') << l.text << '\n';
    }
    // The same text, analysed with typeset page length, gives the page count and per-scene eighths
    // appended to the dump.
    const Breakdown b = analyse(text.str(), ScriptFormat::Fountain, "prj_demo",
                                FixedClock(1782907200000), {.pageLength = PageLength::Typeset});
    out << "pages " << b.pageCount << "; eighths";
    for (const Scene& s : b.scenes) out << ' ' << s.pageEighths;
    out << '\n';
    const std::string path = ORVEX_TEST_DATA_DIR "/typeset/ledger-of-the-sea.txt";
    // Any value of the variable, even an empty one, rewrites the golden file before it is read
    // back, so that run compares the output with itself.
    if (std::getenv("ORVEX_UPDATE_GOLDEN") != nullptr)
        std::ofstream(path, std::ios::binary) << out.str();
    std::ifstream golden(path, std::ios::binary);
    std::ostringstream expected;
    expected << golden.rdbuf();
    // The whole output is compared at once, so any change in layout or eighths shows as a diff
    // against the pinned file.
    EXPECT_EQ(out.str(), expected.str());
}

}  // namespace
}  // namespace orvex::core
