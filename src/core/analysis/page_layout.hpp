#pragma once
// The screenplay set on standard pages: the industry's page format (Courier 12 pt on US Letter),
// its page-break rules, and each scene's length measured on the pages it fills.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/analysis/parser.hpp"

namespace orvex::core {

// The standard screenplay page, stated once. Courier 12 pt sets 10 characters to the inch and 6
// lines to the inch, so every measure below is a whole number of characters or lines. The nominal
// geometry (1 in margins top and bottom, a 6 in line) gives 54 lines and 60 characters; printed
// scripts run one line and one character further: the last body line sits on the bottom margin and
// a line may fill its final character cell. Set with the nominal figures a 118-page feature comes
// out 8 % long; with these, as the common typesetters print it, within 3 %.
namespace screenplay_page {
// 55 body lines: 1 in top margin, the body running down to the 1 in bottom margin inclusive.
inline constexpr int kBodyLines = 55;
// 8.5 in wide less the 1.5 in left (binding) margin and the 1 in right margin: 6 in, 60 cells
// and the closing one. Action and scene headings use the whole width from the left margin.
inline constexpr int kActionWidth = 61;
// Character cues start 2.2 in in from the left margin (3.7 in from the page's edge).
inline constexpr int kCueIndent = 22;
// Dialogue runs 3.5 in wide from 1 in in (2.5 in to 6 in from the page's edge), with the
// closing cell.
inline constexpr int kDialogueIndent = 10;
inline constexpr int kDialogueWidth = 36;
// Parentheticals run 2.5 in wide from 1.5 in in (3 in to 5.5 in from the page's edge), with the
// closing cell.
inline constexpr int kParentheticalIndent = 15;
inline constexpr int kParentheticalWidth = 26;
// Dual dialogue sets two speeches side by side in columns 2.8 in wide, the second starting
// 3.2 in in; parentheticals in a column are 2.2 in wide, cues centred over their column.
inline constexpr int kDualColumnOffset = 32;
inline constexpr int kDualDialogueWidth = 28;
inline constexpr int kDualParentheticalIndent = 3;
inline constexpr int kDualParentheticalWidth = 22;
inline constexpr int kDualCueIndent = 9;
// Blank lines: one between elements and one before a scene heading (the typesetters' default;
// the double-spaced heading is a writer's option that adds a page in twenty), none at the top of
// a page.
inline constexpr int kBlankLinesBetween = 1;
inline constexpr int kBlankLinesBeforeHeading = 1;
// A paragraph of action or a speech that breaks keeps at least this many lines on each page.
inline constexpr int kMinLinesEachSide = 2;
// Scenes are scheduled in eighths of a page.
inline constexpr int kEighthsPerPage = 8;
}  // namespace screenplay_page

// What a printed line is.
enum class LineRole : std::uint8_t {
    Heading,
    Action,
    Centered,
    Cue,
    Parenthetical,
    Dialogue,
    Transition,
    More,          // "(MORE)" under dialogue that runs on to the next page
    ContinuedCue,  // "NAME (CONT'D)" heading the rest of the speech
};

// One printed line: its page (from 0), its body row on the page (from 0) and its indent in
// characters from the left margin.
struct SetLine {
    int page = 0;
    int row = 0;
    int indent = 0;
    LineRole role = LineRole::Action;
    std::string text;
    bool operator==(const SetLine&) const = default;
};

// Where the elements fell. Rows are counted through the whole script: page × 54 + row.
struct Typesetting {
    int pages = 0;
    // Per element: the row of its first printed line; -1 for an element that prints nothing
    // (a page break).
    std::vector<int> elementRows;
    // The row after the last printed line.
    int endRow = 0;
};

// Sets the elements on pages; only the positions are kept.
Typesetting typeset(std::span<const ScriptElement> elements);

// The same setting with every printed line, for drawing pages.
std::vector<SetLine> typesetLines(std::span<const ScriptElement> elements);

// A PDF's own pages as the host measured them. Positions are in points from the page's top.
struct PrintedLine {
    int page = -1;  // -1: the line was not found on the pages
    double top = 0;
    double bottom = 0;
    bool operator==(const PrintedLine&) const = default;
};

// The top of a page's first body line and the bottom of its last (both 0 on a page without
// body text); page furniture is not body text.
struct PrintedPage {
    double top = 0;
    double bottom = 0;
    bool operator==(const PrintedPage&) const = default;
};

struct PrintedPages {
    int scriptPages = 0;  // the pages less a leading title page
    int firstPage = 0;    // the first script page
    std::vector<PrintedPage> pages;
    std::vector<PrintedLine> lines;  // per line of the extracted text
    bool operator==(const PrintedPages&) const = default;
};

#define ORVEX_FIELDS_PrintedLine(F) F(page) F(top) F(bottom)
#define ORVEX_FIELDS_PrintedPage(F) F(top) F(bottom)
#define ORVEX_FIELDS_PrintedPages(F) F(scriptPages) F(firstPage) F(pages) F(lines)
void to_json(Json& j, const PrintedLine& v);
void from_json(const Json& j, PrintedLine& v);
void to_json(Json& j, const PrintedPage& v);
void from_json(const Json& j, PrintedPage& v);
void to_json(Json& j, const PrintedPages& v);
void from_json(const Json& j, PrintedPages& v);

// Scene lengths on a PDF's own pages, given the text line of each scene's heading in order: the
// height from a heading's top to the next heading's top (or to the last page's last line),
// taken page by page over the body's height, in eighths (nearest, at least 1). Empty when the
// pages hold no measurable body.
std::vector<int> printedSceneEighths(const PrintedPages& pdf,
                                     std::span<const std::uint32_t> headingLines);

// Body lines to eighths of a page: 54 lines are 8 eighths, to the nearest eighth, at least 1.
int eighthsOfLines(int lines);

}  // namespace orvex::core
