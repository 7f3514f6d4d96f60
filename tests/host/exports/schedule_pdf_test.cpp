// The stripboard and day-out-of-days PDFs read back with poppler: every strip in shooting order
// with its day breaks, every cast member on every page of the grid, no word over another or off
// the page, and both continue over pages when the schedule is long.
#include "host/exports/schedule_pdf.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../pdf_tools.hpp"
#include "paper_fixture.hpp"

namespace orvex::host {
namespace {

using namespace pdftools;

constexpr double kPt = 72 / 25.4;

using testing::fileText;
using testing::Paper;

// The paperwork of a screenplay with its optimised schedule (a short search).
Paper scheduledPaperOf(const std::string& script) {
    Paper p = testing::paperOf(script);
    core::ScheduleInput input;
    input.breakdown = &p.breakdown;
    for (const core::ScenePlan& sp : p.plan.scenes)
        input.methods.push_back(core::effectiveMethodology(sp));
    core::ScheduleSearchLimit limit;
    limit.steps = 2000;
    p.schedule = core::optimiseSchedule(input, {}, limit);
    p.scheduled = true;
    return p;
}

void expectLandscapeLaidOut(const ReadBack& r) {
    EXPECT_NE(r.info.find("792 x 612 pts"), std::string::npos) << r.info;
    EXPECT_EQ(firstOverlap(r.words), "");
    EXPECT_EQ(firstOffPage(r.words, 792, 612), "");
}

// The words of each line of text, page by page, top to bottom and left to right.
std::vector<std::vector<WordBox>> linesOf(const ReadBack& r) {
    std::vector<WordBox> words = r.words;
    std::stable_sort(words.begin(), words.end(), [](const WordBox& a, const WordBox& b) {
        return a.page != b.page ? a.page < b.page : a.yMax < b.yMax;
    });
    std::vector<std::vector<WordBox>> lines;
    for (const WordBox& w : words) {
        if (lines.empty() || lines.back().front().page != w.page ||
            std::abs(lines.back().front().yMax - w.yMax) > 2.5)
            lines.emplace_back();
        lines.back().push_back(w);
    }
    for (auto& line : lines)
        std::sort(line.begin(), line.end(),
                  [](const WordBox& a, const WordBox& b) { return a.xMin < b.xMin; });
    return lines;
}

// The text of the page's lines (words joined by spaces, lines by "\n").
std::string pageText(const ReadBack& r, int page) {
    std::string out;
    for (const auto& line : linesOf(r)) {
        if (line.front().page != page) continue;
        for (const WordBox& w : line) out += (&w == &line.front() ? "\n" : " ") + w.text;
    }
    return out;
}

class SchedulePdfTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!haveTool("pdftotext") || !haveTool("pdfinfo")) GTEST_SKIP() << "poppler-utils missing";
    }

    // The stripboard's scene column, read top to bottom page by page, is the shooting order, and
    // every day's break follows its last strip.
    static void expectStripboard(const Paper& p, const std::string& name) {
        const ReadBack r = readBack(renderStripboardPdf(p.inputs()), name);
        expectLandscapeLaidOut(r);
        std::vector<std::string> shot;
        for (const core::ShootDay& day : p.schedule.days)
            for (const std::string& id : day.sceneIds)
                for (const core::Scene& s : p.breakdown.scenes)
                    if (s.id == id) shot.push_back(std::to_string(s.index));
        std::vector<std::string> column;
        for (const auto& line : linesOf(r)) {
            if (line.front().text == "End" || line.front().yMin < 27 * kPt ||
                line.front().yMax > 200 * kPt)
                continue;  // day breaks, headings and footers
            for (const WordBox& w : line)
                if (w.xMin >= 26 * kPt - 1 && w.xMax <= 38 * kPt) column.push_back(w.text);
        }
        EXPECT_EQ(column, shot);
        std::string all;
        for (int page = 1; page <= r.pages; ++page) {
            const std::string text = pageText(r, page);
            EXPECT_NE(text.find("STRIPBOARD"), std::string::npos) << page;
            EXPECT_NE(text.find("Sc I/E D/N Location Pages Part Cast Method"), std::string::npos)
                << page;
            all += text;
        }
        for (const core::StripboardDay& day : core::stripboardDays(p.inputs())) {
            EXPECT_NE(all.find(day.breakText), std::string::npos) << day.breakText;
            for (const core::StripboardStrip& s : day.strips)
                if (s.wall) {
                    EXPECT_NE(all.find("WALL " + std::to_string(s.sceneNumber)), std::string::npos);
                }
        }
    }
};

TEST_F(SchedulePdfTest, StripboardHoldsEveryStripInShootingOrderWithDayBreaks) {
    const Paper p = scheduledPaperOf(
        fileText(std::string(ORVEX_TEST_DATA_DIR) + "/ledger-of-the-sea.fountain"));
    ASSERT_GE(p.schedule.days.size(), 2u);
    expectStripboard(p, "stripboard.pdf");
}

TEST_F(SchedulePdfTest, AFeatureLengthStripboardContinuesOverPages) {
    const std::string corpus = "../shared/corpus/big-fish.fountain";
    std::string path;
    for (const std::string up : {"", "../", "../../", "../../../"})
        if (std::filesystem::exists(up + corpus)) path = up + corpus;
    if (path.empty()) GTEST_SKIP() << "the corpus screenplay is not here";
    const Paper p = scheduledPaperOf(fileText(path));
    expectStripboard(p, "stripboard-feature.pdf");
}

// A hand-made schedule longer than a page is wide and a cast longer than a page is tall.
TEST_F(SchedulePdfTest, DayOutOfDaysRepeatsTheCastOnEveryPageOfALongSchedule) {
    Paper p;
    p.project.title = "Harbour";
    p.scheduled = true;
    constexpr int kDays = 30;
    constexpr int kCast = 40;
    for (int d = 1; d <= kDays; ++d) {
        core::ShootDay day;
        day.number = d;
        day.kind = d % 3 == 0 ? core::ShootDayKind::Wall : core::ShootDayKind::Practical;
        p.schedule.days.push_back(day);
    }
    for (int c = 1; c <= kCast; ++c) {
        core::DayOutOfDaysRow row;
        row.castNumber = c;
        row.name = "PLAYER-" + std::to_string(c);
        const int first = c % kDays;
        for (int d = 0; d < kDays; ++d)
            row.codes.push_back(d == first ? "SW" : d == kDays - 1 ? "WF" : d > first ? "H" : "");
        row.workDays = 2;
        row.holdDays = kDays - first - 2;
        p.schedule.dayOutOfDays.push_back(row);
    }
    const ReadBack r = readBack(renderDayOutOfDaysPdf(p.inputs()), "dood.pdf");
    expectLandscapeLaidOut(r);
    ASSERT_GE(r.pages, 4);  // two spans of days, each over two pages of cast
    std::multiset<std::string> all;
    for (const WordBox& w : r.words) all.insert(w.text);
    for (const auto& row : p.schedule.dayOutOfDays) EXPECT_EQ(all.count(row.name), 2u) << row.name;
    for (int page = 1; page <= r.pages; ++page) {
        const std::string text = pageText(r, page);
        EXPECT_NE(text.find("DAY OUT OF DAYS"), std::string::npos);
        EXPECT_NE(text.find("# Cast"), std::string::npos) << page;
        EXPECT_NE(text.find("Work Hold"), std::string::npos) << page;
    }
    // Each day's number heads a column once over the file, and every code is drawn.
    std::size_t codes = 0;
    for (const auto& row : p.schedule.dayOutOfDays)
        codes += static_cast<std::size_t>(std::count_if(row.codes.begin(), row.codes.end(),
                                                        [](const auto& c) { return !c.empty(); }));
    // The legend under each page's grid names SW, H and WF once more.
    EXPECT_EQ(all.count("SW") + all.count("WF") + all.count("H"),
              codes + 3 * static_cast<std::size_t>(r.pages));
    EXPECT_NE(pageText(r, r.pages).find("Days 17\u201330 of 30"), std::string::npos);
}

TEST_F(SchedulePdfTest, TheDemoDayOutOfDaysNamesItsWholeCast) {
    const Paper p = scheduledPaperOf(
        fileText(std::string(ORVEX_TEST_DATA_DIR) + "/ledger-of-the-sea.fountain"));
    const ReadBack r = readBack(renderDayOutOfDaysPdf(p.inputs()), "dood-demo.pdf");
    expectLandscapeLaidOut(r);
    const std::string text = pageText(r, 1);
    ASSERT_FALSE(p.schedule.dayOutOfDays.empty());
    for (const auto& row : p.schedule.dayOutOfDays) {
        EXPECT_NE(text.find(std::to_string(row.castNumber) + " " + row.name), std::string::npos)
            << row.name;
    }
}

}  // namespace
}  // namespace orvex::host
