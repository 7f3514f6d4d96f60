/*
 * Renders production kits to PDF in a document and a presentation layout and reads them back with
 * poppler's pdftotext and pdfinfo. render writes the file, splits pdftotext's output at form feeds
 * into one whitespace-collapsed string per page, and keeps pdfinfo's report. has compares text
 * with wrapping undone. The suites check each kind's cover, headers, titles, bodies, footers and
 * page size, page breaks in a long section, pages filled to their last line, and long titles cut
 * inside the page. Layout is checked through word boxes from pdftools.
 */
#include "host/kits/kit_pdf.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "../pdf_tools.hpp"
#include "../scoped_zone.hpp"

namespace orvex::host {
namespace {

namespace fs = std::filesystem;
using namespace pdftools;
using core::Kit;
using core::KitKind;
using core::KitSection;
using core::SectionSource;

// Chooses which renderer render calls and which header, footer and page-number checks apply.
enum class Layout { Document, Presentation };

const char* layoutName(Layout layout) {
    return layout == Layout::Document ? "document" : "presentation";
}

// Any run of white space as one space, trimmed: compares drawn text with wrapping undone.
std::string words(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        const bool space = ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t' || ch == '\f';
        if (space) {
            // Keeps only the first blank of a run and none at the start, so "a\n\n b" becomes "a
            // b".
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += ch;
        }
    }
    // Drops the single trailing space a final blank run can leave.
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Both sides are collapsed, so a body written with CRLF, an indented blank line and long wrapped
// lines still matches the drawn text.
bool has(const std::string& page, const std::string& text) {
    return words(page).find(words(text)) != std::string::npos;
}

struct Read {
    std::vector<std::string> pages;  // the words of each page
    std::string info;                // pdfinfo output
    // Kept so that later checks can run wordBoxes and pdftoppm on the same file.
    fs::path path;
};

Read render(const Kit& kit, Layout layout, const std::string& name) {
    const auto bytes =
        layout == Layout::Document ? renderKitDocumentPdf(kit) : renderKitPresentationPdf(kit);
    Read r;
    r.path = writePdf(bytes, name + ".pdf");
    // The "-" argument makes pdftotext write to standard output.
    const std::string text = run("pdftotext '" + r.path.string() + "' -");
    std::size_t start = 0;
    // pdftotext ends each page with a form feed, so each page is the text before the next one;
    // anything after the last form feed is not kept as a page.
    for (auto ff = text.find('\f'); ff != std::string::npos; ff = text.find('\f', start)) {
        r.pages.push_back(words(text.substr(start, ff - start)));
        start = ff + 1;
    }
    r.info = run("pdfinfo '" + r.path.string() + "'");
    return r;
}

// The tests read local times in UTC; the zone in force before is restored afterwards.
class KitPdfTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!haveTool("pdftotext") || !haveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils missing";
        // Set only after the tool check, so a skipped test never changes the zone; the optional
        // restores the previous zone when the fixture is destroyed.
        zone_.emplace("UTC");
    }

  private:
    std::optional<testing::ScopedZone> zone_;
};

// Every kit shares the same title, generation time and engine version, so the cover's date and
// time strings are known in advance once the zone is UTC.
Kit kitOf(KitKind kind, std::string label, std::vector<KitSection> sections) {
    Kit kit;
    kit.kind = kind;
    kit.label = std::move(label);
    kit.projectTitle = "Café Noir";
    kit.generatedAt = "2026-12-14T15:04:05.000Z";
    kit.engineVersion = "mk-2.0.0";
    kit.sections = std::move(sections);
    return kit;
}

// ---------------------------------------------------------------------------------------------
// Every kind in both layouts: cover, headers, every title and body, footers, source notes, size.

struct KindCase {
    const char* name;
    KitKind kind;
    const char* label;
    // The label as covers and headers print it, in capitals.
    const char* upperLabel;
    // Titles for the three sections built from kBodies, in order.
    std::array<const char*, 3> titles;
};

const KindCase kKinds[] = {
    {"Press",
     KitKind::Press,
     "Press Kit",
     "PRESS KIT",
     {"Logline", "Director’s vision", "Cast & crew"}},
    {"Investor",
     KitKind::Investor,
     "Investor Kit",
     "INVESTOR KIT",
     {"Executive summary", "Budget overview", "Risk factors & mitigations"}},
    {"Distribution",
     KitKind::Distribution,
     "Distribution Kit",
     "DISTRIBUTION KIT",
     {"Festival strategy", "Sales strategy", "Deliverables"}},
    {"Marketing",
     KitKind::Marketing,
     "Marketing Kit",
     "MARKETING KIT",
     {"Key art direction", "Taglines", "Message house"}},
};

// Bodies with the characters outside the standard faces, a blank line, a line of spaces,
// carriage-return line feeds and a line long enough to wrap.
const std::array<std::pair<const char*, SectionSource>, 3> kBodies{{
    {"Dual topsheet: traditional $2,400,000 → hybrid $1,980,000 (−17.5% engine savings).\n\n"
     "★ RECOMMENDED — Festival-first specialty release\n"
     "Upfront cost: $45,000 · Timeline: ~14 months",
     SectionSource::Auto},
    {"CAST\r\n• Lead — 4 × 12 shoot days\r\n   \r\n"
     "[Write the “director’s vision” paragraph: tone, palette and why this story now — the "
     "frames the audience will remember long after the credits roll, and how the hybrid plan "
     "serves them rather than the other way round, in a few plain sentences.]",
     SectionSource::Placeholder},
    {"Edited by the producer: 3 × festival premieres → 1 world premiere; budget −$120,000.",
     SectionSource::User},
}};

using KindLayout = std::tuple<KindCase, Layout>;

// Combines the tool check and UTC zone of KitPdfTest with a kind-and-layout parameter.
class KitPdfKinds : public KitPdfTest, public ::testing::WithParamInterface<KindLayout> {};

TEST_P(KitPdfKinds, ReadsBackEveryTitleAndBody) {
    const auto& [c, layout] = GetParam();
    std::vector<KitSection> sections;
    for (std::size_t i = 0; i < kBodies.size(); ++i) {
        sections.push_back(
            {"s" + std::to_string(i), c.titles[i], kBodies[i].first, kBodies[i].second});
    }
    const Kit kit = kitOf(c.kind, c.label, sections);
    const std::string name = std::string(c.name) + "-" + layoutName(layout);
    const Read r = render(kit, layout, name);
    // A cover plus one page per section: each of the three short sections must start on a page of
    // its own.
    ASSERT_EQ(r.pages.size(), 4u) << r.info;

    const std::string& cover = r.pages[0];
    EXPECT_TRUE(has(cover, c.upperLabel)) << cover;
    EXPECT_TRUE(has(cover, "Café Noir")) << cover;
    if (layout == Layout::Document) {
        // Letter paper is 612 × 792 points in portrait for documents; the presentation check
        // expects the same sheet in landscape.
        EXPECT_NE(r.info.find("612 x 792 pts (letter)"), std::string::npos) << r.info;
        EXPECT_TRUE(has(cover, "Generated 12/14/2026, 3:04:05 PM")) << cover;
    } else {
        EXPECT_NE(r.info.find("792 x 612 pts"), std::string::npos) << r.info;
        EXPECT_TRUE(has(cover, "12/14/2026 · ORVEX-Studio presentation")) << cover;
    }
    // The cover carries no page number.
    EXPECT_EQ(cover.find("Page"), std::string::npos) << cover;
    // The engine version and the reviewer's reminder belong to the editor's preview only.
    EXPECT_EQ(cover.find("mk-2.0.0"), std::string::npos) << cover;
    EXPECT_EQ(cover.find("review edited sections"), std::string::npos) << cover;

    for (std::size_t i = 0; i < sections.size(); ++i) {
        const std::string& page = r.pages[i + 1];
        // Section i is drawn on page i + 2 because the cover is page 1; for example, section 0
        // shows "Page 2".
        const std::string number = std::to_string(i + 2);
        EXPECT_TRUE(has(page, sections[i].title)) << page;
        EXPECT_TRUE(has(page, sections[i].body)) << page;
        if (layout == Layout::Document) {
            EXPECT_TRUE(has(page, std::string(c.upperLabel) + " · CAFÉ NOIR")) << page;
            // Press kits go to festivals and press: no "Confidential" mark.
            EXPECT_EQ(has(page, std::string("Café Noir · ") + c.label + " · Confidential"),
                      c.kind != KitKind::Press)
                << page;
            EXPECT_TRUE(has(page, std::string("Café Noir · ") + c.label)) << page;
            EXPECT_TRUE(has(page, "Page " + number)) << page;
            // Which source filled a section is never drawn in the sent PDF.
            for (const char* note : {"Auto-filled", "Placeholder —", "User-edited"})
                EXPECT_FALSE(has(page, note)) << page;
        } else {
            EXPECT_TRUE(has(page, c.upperLabel)) << page;
            // On a slide, the page number is the last word of the page text.
            EXPECT_EQ(page.substr(page.rfind(' ') + 1), number) << page;
            EXPECT_EQ(page.find("Confidential"), std::string::npos) << page;
        }
    }

    // No two drawn words may overlap; firstOverlap is expected to name none.
    EXPECT_EQ(firstOverlap(wordBoxes(r.path)), "");

    // The cover and the first section page, for looking at.
    if (!haveTool("pdftoppm")) return;
    // Images for looking at go into the test output folder; pdftoppm may pad the page number in
    // file names, so both names are accepted.
    const fs::path dir = fs::path(ORVEX_TEST_OUTPUT_DIR) / "kit-pages";
    fs::create_directories(dir);
    const std::string prefix = (dir / name).string();
    // Renders only pages 1 and 2 at 60 dots per inch.
    run("pdftoppm -png -r 60 -f 1 -l 2 '" + r.path.string() + "' '" + prefix + "'");
    EXPECT_TRUE(fs::exists(prefix + "-1.png") || fs::exists(prefix + "-01.png")) << prefix;
}

INSTANTIATE_TEST_SUITE_P(Kinds, KitPdfKinds,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::Values(Layout::Document,
                                                              Layout::Presentation)),
                         [](const ::testing::TestParamInfo<KindLayout>& info) {
                             // Names each instance kind then layout, such as "Press_document".
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    layoutName(std::get<1>(info.param));
                         });

// ---------------------------------------------------------------------------------------------
// A section longer than a page. Lines are 5.2 mm apart from y = 42 (document) and 6.2 mm from
// y = 50 (presentation); a line below 261.4 mm (document) or 199.9 mm (presentation) goes to a
// new page starting at y = 20. So a document page holds 43 lines, then 47 a page; a slide holds
// 25, then 30 a slide.

// "L007": a mark no other line's mark contains.
std::string lineMark(int n) {
    // Pads the number to three digits, so 7 gives "L007" and 70 gives "L070"; with padding, no
    // mark up to 999 is contained in another, as "L10" would be in "L100".
    const std::string digits = std::to_string(n);
    return "L" + std::string(3 - std::min<std::size_t>(3, digits.size()), '0') + digits;
}

struct LongCase {
    Layout layout;
    std::vector<int> firstLines;  // the first body line of each page of the long section
};

class KitPdfLongSection : public KitPdfTest, public ::testing::WithParamInterface<LongCase> {};

TEST_P(KitPdfLongSection, ContinuesOnFurtherPages) {
    const auto& c = GetParam();
    constexpr int kLines = 100;
    std::string body;
    // Each line carries "→", a character outside the standard faces, so the long section also
    // exercises the extra font.
    for (int n = 1; n <= kLines; ++n) body += lineMark(n) + " → shoot day " + "\n";
    // Removes the final line feed so the body does not end in an empty line.
    body.pop_back();
    const std::string title = "Production notes";
    const Kit kit =
        kitOf(KitKind::Press, "Press Kit",
              {{"production_notes", title, body, SectionSource::Auto},
               {"logline", "Logline", "A ferry, a night, a debt.", SectionSource::User}});
    const Read r = render(kit, c.layout, std::string("long-") + layoutName(c.layout));
    const std::size_t longPages = c.firstLines.size();
    // The cover, the long section's pages, then one page for the Logline section.
    ASSERT_EQ(r.pages.size(), 1 + longPages + 1) << r.info;

    for (std::size_t p = 0; p < longPages; ++p) {
        const std::string& page = r.pages[1 + p];
        const int first = c.firstLines[p];
        const int last = p + 1 < longPages ? c.firstLines[p + 1] - 1 : kLines;
        EXPECT_TRUE(has(page, lineMark(first))) << p << ": " << page;
        EXPECT_TRUE(has(page, lineMark(last))) << p << ": " << page;
        // The marks just outside each page's range must be absent, proving that the break falls
        // exactly there.
        EXPECT_FALSE(has(page, lineMark(first - 1))) << p << ": " << page;
        EXPECT_FALSE(has(page, lineMark(last + 1))) << p << ": " << page;
        const std::string number = std::to_string(2 + p);
        if (c.layout == Layout::Document) {
            // Documents print the section title only on its first page, while slides repeat it
            // with "(continued)" on each later page.
            EXPECT_EQ(count(page, title), p == 0 ? 1u : 0u) << page;
            EXPECT_TRUE(has(page, "Café Noir · Press Kit")) << page;
            EXPECT_TRUE(has(page, "Page " + number)) << page;
        } else {
            EXPECT_EQ(count(page, title + " (continued)"), p == 0 ? 0u : 1u) << page;
            EXPECT_EQ(page.substr(page.rfind(' ') + 1), number) << page;
        }
    }
    // The next section starts on its own page with the count carried on.
    const std::string& next = r.pages.back();
    EXPECT_TRUE(has(next, "A ferry, a night, a debt.")) << next;
    const std::string nextNumber = std::to_string(2 + longPages);
    if (c.layout == Layout::Document) {
        EXPECT_TRUE(has(next, "Page " + nextNumber)) << next;
    } else {
        EXPECT_EQ(next.substr(next.rfind(' ') + 1), nextNumber) << next;
    }
}

// From the capacities above: documents start pages at 1, 44 and 44 + 47 = 91, and slides start
// them at 1, 26, 56 and 86.
INSTANTIATE_TEST_SUITE_P(Layouts, KitPdfLongSection,
                         ::testing::Values(LongCase{Layout::Document, {1, 44, 91}},
                                           LongCase{Layout::Presentation, {1, 26, 56, 86}}),
                         [](const ::testing::TestParamInfo<LongCase>& info) {
                             return std::string(layoutName(info.param.layout));
                         });

// ---------------------------------------------------------------------------------------------
// A section fills the document page down to its last line (blank lines advance 5.2 × 0.55 =
// 2.86 mm); the sent PDF carries no note of where a section came from, whatever room is left.

struct NoteCase {
    const char* name;
    int lines;
    int blanks;  // blank lines among them (after the first line)
    // Pages expected after the cover.
    std::size_t sectionPages;
};

class KitPdfSourceNote : public KitPdfTest, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(KitPdfSourceNote, PagesFillWithoutASourceNote) {
    const auto& c = GetParam();
    std::string body = "First line";
    // Blank lines alternate between empty and three spaces, so both forms must count as blank.
    for (int b = 0; b < c.blanks; ++b) body += b % 2 == 0 ? "\n" : "\n   ";
    // The count in lines includes the first line, and the blank lines come in addition to it.
    for (int n = 2; n <= c.lines; ++n) body += "\nLine " + std::to_string(n);
    const Kit kit = kitOf(KitKind::Investor, "Investor Kit",
                          {{"team", "Team", body, SectionSource::Placeholder}});
    const Read r = render(kit, Layout::Document, std::string("note-") + c.name);
    ASSERT_EQ(r.pages.size(), 1 + c.sectionPages) << r.info;
    EXPECT_TRUE(has(r.pages.back(), "Line " + std::to_string(c.lines))) << r.pages.back();
    // The section is a Placeholder, yet its last page carries no placeholder note, even when room
    // is left.
    EXPECT_FALSE(has(r.pages.back(), "Placeholder —")) << r.pages.back();
}

// Forty-three lines fill the first page exactly and 44 push one line onto a second page. Forty
// lines plus two or three blanks add only 1.1 or 1.65 line heights, so they stay on one page.
INSTANTIATE_TEST_SUITE_P(
    Room, KitPdfSourceNote,
    ::testing::Values(NoteCase{"lines41", 41, 0, 1}, NoteCase{"lines42", 42, 0, 1},
                      NoteCase{"lines43FillThePage", 43, 0, 1},
                      NoteCase{"lines44OneOnNextPage", 44, 0, 2},
                      NoteCase{"lines40Blank2", 40, 2, 1}, NoteCase{"lines40Blank3", 40, 3, 1}),
    [](const ::testing::TestParamInfo<NoteCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// A long project and section title: the one-line header, section title and footer are cut with an
// ellipsis inside the page, and the footer's text stops short of its page number.

class KitPdfLongTitles : public KitPdfTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(KitPdfLongTitles, StayInsideThePageAndClearOfThePageNumber) {
    const Layout layout = GetParam();
    // Points per millimetre, about 2.835.
    constexpr double kPt = 72.0 / 25.4;
    // Letter width is 215.9 mm in portrait and 279.4 mm in landscape.
    const double pageWidthPt = (layout == Layout::Document ? 215.9 : 279.4) * kPt;
    std::string body;
    // Sixty lines exceed the first page of both layouts (43 and 25 lines), so continuation pages
    // appear.
    for (int n = 1; n <= 60; ++n) body += "Line " + std::to_string(n) + "\n";
    Kit kit = kitOf(KitKind::Investor, "Investor Kit",
                    {{"summary",
                      "A section title that runs well past the width of any page it is drawn on, "
                      "for it keeps going and going, clause after clause, long after any reader "
                      "has stopped reading, and even the small type of its continuation pages "
                      "cannot hold it on one line",
                      body, SectionSource::Auto}});
    kit.projectTitle =
        "The Extraordinarily Long and Winding Chronicle of a Night Ferry Crossing to Zanzibar "
        "Under a Borrowed Moon, With the Harbourmaster's Daughter, Her Three Uncles and the "
        "Debt Nobody Would Name";
    const std::string name = std::string("long-titles-") + layoutName(layout);
    const Read r = render(kit, layout, name);
    // A cover plus at least two section pages, so the continuation checks have a page to run on.
    ASSERT_GE(r.pages.size(), 3u) << r.info;
    // The cover wraps the whole title.
    EXPECT_TRUE(has(r.pages[0], kit.projectTitle)) << r.pages[0];

    const auto boxes = wordBoxes(r.path);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(firstOverlap(boxes), "");
    for (const auto& b : boxes) {
        EXPECT_GT(b.xMin, 0) << b.page << ": " << b.text;
        // Every word must start inside the left edge and end at least 10 mm before the right edge.
        EXPECT_LT(b.xMax, pageWidthPt - 10 * kPt) << b.page << ": " << b.text;
    }
    for (std::size_t p = 1; p < r.pages.size(); ++p) {
        const std::string& page = r.pages[p];
        // Each section page must show an ellipsis from the cut header or title.
        EXPECT_NE(page.find("…"), std::string::npos) << page;
        if (layout != Layout::Document) {
            // Slides from the third page on end the cut title with "… (continued)".
            if (p > 1) {
                EXPECT_TRUE(has(page, "… (continued)")) << page;
            }
            continue;
        }
        // Every word left of "Page N" ends 4 mm or more before it.
        const Footer footer = footerOf(boxes, static_cast<int>(p) + 1);
        ASSERT_TRUE(footer.found) << page;
        // The footer must still have text before its page number after cutting.
        EXPECT_GT(footer.textEnd, 0) << page;
        EXPECT_LT(footer.textEnd, footer.pageStart - 4 * kPt) << page;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, KitPdfLongTitles,
                         ::testing::Values(Layout::Document, Layout::Presentation),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             // Names each instance after its layout alone.
                             return std::string(layoutName(info.param));
                         });

}  // namespace
}  // namespace orvex::host
