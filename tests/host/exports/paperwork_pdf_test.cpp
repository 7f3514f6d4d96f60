// The paperwork PDFs read back with poppler: every element and heading is there, no word overlaps
// another or leaves the page, and a scene whose elements do not fit continues on a second sheet.
#include "host/exports/paperwork_pdf.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../pdf_tools.hpp"
#include "paper_fixture.hpp"

namespace orvex::host {
namespace {

using namespace pdftools;

using testing::demoPaper;
using testing::Paper;
using testing::paperOf;

// The words of one page (from 1), as a multiset.
std::multiset<std::string> wordsOn(const ReadBack& r, int page) {
    // Collects by page number as the read-back reports it, so the first page is 1.
    std::multiset<std::string> out;
    for (const WordBox& w : r.words)
        if (w.page == page) out.insert(w.text);
    return out;
}

// Every word of the text is on the page ("&" as pdftotext writes it).
bool onPage(const std::multiset<std::string>& page, const std::string& text) {
    std::istringstream words(text);
    for (std::string w; words >> w;) {
        std::string escaped;
        // Each word is escaped as pdftotext writes it, then looked up as a whole word. A repeated
        // word only needs to appear once.
        for (char c : w) escaped += c == '&' ? std::string("&amp;") : std::string(1, c);
        if (!page.contains(escaped)) return false;
    }
    return true;
}

void expectLaidOut(const ReadBack& r, double widthPt, double heightPt) {
    // Both checks return "" when nothing is found, so any name they return fails the test with
    // that word.
    EXPECT_EQ(firstOverlap(r.words), "");
    EXPECT_EQ(firstOffPage(r.words, widthPt, heightPt), "");
}

class PaperworkPdfTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!haveTool("pdftotext") || !haveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils missing";
    }
};

TEST_F(PaperworkPdfTest, SheetsHoldEveryElementAndHeadingOfTheirScene) {
    const Paper p = demoPaper();
    const ReadBack r = readBack(renderBreakdownSheetsPdf(p.inputs()), "sheets.pdf");
    // There is one sheet per scene, and each sheet's number is the page it is on.
    ASSERT_EQ(r.pages, static_cast<int>(p.breakdown.scenes.size()));  // one page per scene
    EXPECT_NE(r.info.find("612 x 792 pts (letter)"), std::string::npos) << r.info;
    expectLaidOut(r, 612, 792);
    const auto sheets = core::breakdownSheets(p.inputs());
    for (const core::BreakdownSheet& sheet : sheets) {
        SCOPED_TRACE("sheet " + std::to_string(sheet.sheetNumber));
        const auto page = wordsOn(r, sheet.sheetNumber);
        for (const char* heading : {"BREAKDOWN SHEET", "SCENE", "INT/EXT", "DAY/NIGHT", "LENGTH",
                                    "METHODOLOGY", "LOCATION", "SYNOPSIS"})
            EXPECT_TRUE(onPage(page, heading)) << heading;
        EXPECT_TRUE(onPage(page, "Sheet " + std::to_string(sheet.sheetNumber)));
        EXPECT_TRUE(onPage(page, sheet.length));
        EXPECT_TRUE(onPage(page, sheet.methodology));
        for (const core::SheetBox& box : sheet.boxes) {
            EXPECT_TRUE(onPage(page, std::string(core::elementCategoryLabel(box.category))));
            for (const std::string& line : box.lines) EXPECT_TRUE(onPage(page, line)) << line;
        }
    }
}

TEST_F(PaperworkPdfTest, EightyElementsContinueOnASecondSheet) {
    Paper p = paperOf("INT. WAREHOUSE - NIGHT\n\nMIRA counts the crates.\n\nMIRA\nEighty.\n\n");
    ASSERT_EQ(p.breakdown.scenes.size(), 1u);
    core::Scene& scene = p.breakdown.scenes.front();
    // The analysed elements are replaced by 80 made-up ones, too many to fit on one sheet.
    scene.elements.clear();
    std::vector<std::string> names;
    for (int i = 1; i <= 80; ++i) {
        // i % 3 cycles the indexes 13, 7, 4 for i = 1, 2, 3, so the elements fall into three
        // categories.
        const auto category = core::kElementCategories[static_cast<std::size_t>(i % 3 == 0   ? 4
                                                                                : i % 3 == 1 ? 13
                                                                                             : 7)];
        names.push_back("Crate-" + std::to_string(i));
        scene.elements.push_back({category, names.back(), "", core::ElementOrigin::User});
    }
    // Groups the elements by category, and stable_sort keeps their numbered order within each
    // group.
    std::stable_sort(scene.elements.begin(), scene.elements.end(),
                     [](const auto& a, const auto& b) { return a.category < b.category; });
    const ReadBack r = readBack(renderBreakdownSheetsPdf(p.inputs()), "eighty.pdf");
    ASSERT_EQ(r.pages, 2);
    expectLaidOut(r, 612, 792);
    EXPECT_TRUE(onPage(wordsOn(r, 2), "BREAKDOWN SHEET (continued)"));
    // The continuation page names the same sheet and scene as the first page.
    EXPECT_TRUE(onPage(wordsOn(r, 2), "Sheet 1 · Scene 1"));
    // Every element once, on one of the two pages.
    std::map<std::string, int> seen;
    for (const WordBox& w : r.words) ++seen[w.text];
    // Exactly once means no element was dropped or drawn on both pages. "Crate-1" and "Crate-10"
    // are different words.
    for (const std::string& name : names) EXPECT_EQ(seen[name], 1) << name;
}

TEST_F(PaperworkPdfTest, ShotListAndOneLinerAreLandscapeTables) {
    const Paper p = demoPaper();
    struct Table {
        const char* name;
        std::vector<std::uint8_t> pdf;
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string> headers;
    };
    const std::vector<Table> tables{
        {"shots.pdf",
         renderShotListPdf(p.inputs()),
         core::shotListRows(p.inputs()),
         {"SHOT LIST", "Sc", "Shot", "Size", "Technique", "Lens", "Movement", "Setup", "Method",
          "Description", "VFX"}},
        {"oneliner.pdf",
         renderOneLinerPdf(p.inputs()),
         core::oneLinerRows(p.inputs()),
         {"ONE-LINER", "Sc", "I/E", "D/N", "Location", "Synopsis", "Length", "Cast", "Method"}},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.name);
        const ReadBack r = readBack(t.pdf, t.name);
        ASSERT_GE(r.pages, 1);
        // 792 × 612 points is Letter turned sideways.
        EXPECT_NE(r.info.find("792 x 612 pts"), std::string::npos) << r.info;
        expectLaidOut(r, 792, 612);
        std::multiset<std::string> all;
        for (const WordBox& w : r.words) all.insert(w.text);
        // Headers are looked for on the first page only.
        for (const std::string& h : t.headers) EXPECT_TRUE(onPage(wordsOn(r, 1), h)) << h;
        // Every short cell is drawn whole (long ones wrap, which keeps their words).
        for (std::size_t i = 1; i < t.rows.size(); ++i)
            for (const std::string& cell : t.rows[i])
                if (cell.size() < 12) {
                    EXPECT_TRUE(onPage(all, cell)) << cell;
                }
    }
}

}  // namespace
}  // namespace orvex::host
