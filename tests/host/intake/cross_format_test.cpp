// One screenplay as Fountain, as Final Draft XML and as a typeset PDF: the same breakdown in
// every format (scene headings, cast, page totals, scene eighths), and no page furniture of the
// PDF in the scene text or the cast.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "../fountain_to_fdx.hpp"
#include "../screenplay_pdf.hpp"
#include "core/analysis/page_layout.hpp"
#include "core/analysis/parser.hpp"
#include "core/revisions/scene_matching.hpp"
#include "host/intake/printed_pages.hpp"

namespace orvex::host {
namespace {

using namespace orvex::testing;
const core::FixedClock kClock(1782907200000);

// Twelve scenes over a few pages: action of several sentences, speeches long enough to run over
// a page, parentheticals, transitions.
std::string fixtureScript() {
    const char* places[] = {"KITCHEN", "HARBOR", "CHAPEL", "DECK", "HOLD", "STREET"};
    std::string s = "Title: Cross Format\nAuthor: A Writer\n\n";
    for (int i = 0; i < 12; ++i) {
        s += (i % 2 ? "EXT. " : "INT. ") + std::string(places[i % 6]) + " - " +
             (i % 3 ? "DAY" : "NIGHT") + "\n\n";
        for (int p = 0; p <= i % 4; ++p) {
            for (int k = 0; k < 3 + (i + p) % 5; ++k)
                s += "The storm keeps on and the crew work the lines in silence. ";
            s += "\n\n";
        }
        s += "MIRA\n";
        if (i % 3 == 0) s += "(quietly)\n";
        for (int k = 0; k < 2 + i % 6; ++k) s += "We hold this course until the light comes back. ";
        s += "\n\nDANIEL\nThen we hold it.\n\n";
        if (i % 4 == 3) s += "CUT TO:\n\n";
    }
    return s;
}

struct Reading {
    core::Breakdown breakdown;
    std::vector<std::string> headings;
    std::set<std::string> cast;
    std::vector<int> eighths;
};

Reading read(std::string_view text, core::ScriptFormat format,
             const core::PrintedPages* printed = nullptr) {
    Reading r;
    r.breakdown = core::analyse(text, format, "prj_x", kClock,
                                {.pageLength = core::PageLength::Typeset, .printed = printed});
    for (const core::Scene& s : r.breakdown.scenes) {
        // A PDF's headings carry the scene numbers printed in its margins.
        const core::NumberedHeading h = core::splitSceneNumber(s.heading);
        if (format == core::ScriptFormat::PdfText)
            EXPECT_EQ(h.number, std::to_string(r.headings.size() + 1)) << s.heading;
        r.headings.push_back(h.heading);
        r.eighths.push_back(s.pageEighths);
    }
    for (const core::Character& c : r.breakdown.characters) r.cast.insert(c.name);
    return r;
}

double shareWithinOneEighth(const std::vector<int>& a, const std::vector<int>& b) {
    if (a.size() != b.size() || a.empty()) return 0;
    int close = 0;
    for (std::size_t i = 0; i < a.size(); ++i) close += std::abs(a[i] - b[i]) <= 1 ? 1 : 0;
    return static_cast<double>(close) / static_cast<double>(a.size());
}

struct Formats {
    Reading fountain, fdx, pdf;
    int pdfScriptPages = 0;
};

Formats readAllFormats(const std::string& fountain) {
    Formats f;
    f.fountain = read(fountain, core::ScriptFormat::Fountain);
    f.fdx = read(fountainToFdx(fountain), core::ScriptFormat::Fdx);
    const TypesetPdf pdf = makeTypesetScreenplayPdf(fountain, "CROSS FORMAT");
    f.pdfScriptPages = pdf.scriptPages;
    const PdfScript extracted = extract_pdf_script_bytes(pdf.bytes);
    EXPECT_NE(extracted.printed, nullptr);
    f.pdf = read(extracted.text, core::ScriptFormat::PdfText, extracted.printed.get());
    EXPECT_EQ(printedPagesOf(extracted.text), extracted.printed);
    return f;
}

void expectSameBreakdown(const Formats& f) {
    EXPECT_EQ(f.fdx.headings, f.fountain.headings);
    EXPECT_EQ(f.pdf.headings, f.fountain.headings);
    EXPECT_EQ(f.fdx.cast, f.fountain.cast);
    EXPECT_EQ(f.pdf.cast, f.fountain.cast);
    // The PDF's length is its own script pages, its title page aside.
    EXPECT_EQ(f.pdf.breakdown.pageCount, f.pdfScriptPages);
    const double pages = f.fountain.breakdown.pageCount;
    EXPECT_LE(std::abs(f.fdx.breakdown.pageCount - pages), 0.02 * pages + 1e-9);
    EXPECT_LE(std::abs(f.pdf.breakdown.pageCount - pages), 0.02 * pages + 1e-9);
    EXPECT_GE(shareWithinOneEighth(f.fountain.eighths, f.fdx.eighths), 0.9);
    EXPECT_GE(shareWithinOneEighth(f.fountain.eighths, f.pdf.eighths), 0.9);
}

TEST(CrossFormat, OneScreenplayOneBreakdown) {
    const Formats f = readAllFormats(fixtureScript());
    ASSERT_EQ(f.fountain.headings.size(), 12u);
    EXPECT_GE(f.pdfScriptPages, 4);
    expectSameBreakdown(f);
    EXPECT_EQ(f.fountain.cast, (std::set<std::string>{"DANIEL", "MIRA"}));
    // The typesetter's page numbers, (MORE) and scene numbers are not script.
    for (const core::Scene& s : f.pdf.breakdown.scenes) {
        EXPECT_EQ(s.synopsis.find("(MORE)"), std::string::npos) << s.heading;
        const std::string heading = core::splitSceneNumber(s.heading).heading;
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(heading.back()))) << s.heading;
    }
}

TEST(CrossFormat, CorpusScreenplay) {
    std::ifstream in(std::string(ORVEX_SHARED_DIR) + "/corpus/big-fish.fountain", std::ios::binary);
    if (!in) GTEST_SKIP() << "shared corpus not present";
    std::ostringstream text;
    text << in.rdbuf();
    const Formats f = readAllFormats(text.str());
    expectSameBreakdown(f);
    const auto& b = f.fountain.breakdown;
    // The script as printed runs 118 pages, its title page aside; set by the layout it comes out
    // within 3 % of that.
    EXPECT_NEAR(b.pageCounts.typeset, 118, 0.03 * 118);
    std::cout << "corpus: " << b.scenes.size() << " scenes; typeset " << b.pageCounts.typeset
              << " pp, estimate " << b.pageCounts.estimate << " pp; FDX "
              << f.fdx.breakdown.pageCount << " pp; PDF " << f.pdf.breakdown.pageCount
              << " pp (its own " << f.pdfScriptPages << "); within one eighth: FDX "
              << shareWithinOneEighth(f.fountain.eighths, f.fdx.eighths) << ", PDF "
              << shareWithinOneEighth(f.fountain.eighths, f.pdf.eighths) << "\n";
}

}  // namespace
}  // namespace orvex::host
