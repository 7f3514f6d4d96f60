/*
 * Tests the paperwork exports built from the demo Fountain script: the eighths-to-length text,
 * export file names, breakdown sheets, the shot list, and the one-liner and cast list CSVs. Each
 * test that needs data calls demoPaper. demoPaper parses the script, plans methodology from the
 * raw breakdown and then attaches paperwork to the breakdown. inputs() passes the exporters raw
 * pointers to the Paper's members, so the Paper must outlive every PaperworkInputs taken from it.
 */
#include "core/exports/paperwork.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/analysis/elements.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"

namespace orvex::core {
namespace {

// One fixed clock is shared by analyse and planMethodology, so every parse and plan in these tests
// sees the same time.
const FixedClock kClock(1'765'000'000'000);

// Keeps the three objects the exporters read together, so the addresses handed out by inputs()
// stay valid for as long as the Paper lives.
struct Paper {
    Project project;
    Breakdown breakdown;
    MethodologyPlan plan;
    // The trailing {0, 0} is the moment; a test that needs a dated file name overwrites it on its
    // own copy of the inputs.
    PaperworkInputs inputs() const { return {&project, &breakdown, &plan, {0, 0}}; }
};

Paper demoPaper() {
    // The whole script is read through rdbuf from the directory the build passes in as
    // ORVEX_TEST_DATA_DIR.
    std::ifstream in(std::string(ORVEX_TEST_DATA_DIR) + "/ledger-of-the-sea.fountain");
    std::ostringstream text;
    text << in.rdbuf();
    Paper p;
    p.project.title = "The Ledger of the Sea";
    const Breakdown raw = analyse(text.str(), ScriptFormat::Fountain, "prj_1", kClock);
    // The plan is made from the raw breakdown, before paperwork is attached, using the project's
    // default preferences and no overrides.
    p.plan = planMethodology(raw, p.project.preferences, {}, kClock);
    CastNumbers numbers;
    // withPaperwork returns a new breakdown, and numbers starts empty, so cast numbering is
    // decided here rather than carried over from earlier data.
    p.breakdown = withPaperwork(raw, p.plan, {}, numbers);
    return p;
}

TEST(Paperwork, EighthsReadAsAPrintedScriptGivesThem) {
    // Eighths are split into whole pages plus a remainder fraction. For example, 11 gives 1 page
    // and 3/8, 8 gives exactly "1", and 0 prints "0" rather than an empty string.
    const std::vector<std::pair<int, std::string>> cases{{1, "1/8"},    {3, "3/8"}, {8, "1"},
                                                         {11, "1 3/8"}, {16, "2"},  {0, "0"}};
    // Streaming the eighths names the case that failed.
    for (const auto& [eighths, text] : cases) EXPECT_EQ(eighthsText(eighths), text) << eighths;
}

TEST(Paperwork, FileNamesFollowTheExportNames) {
    const Paper p = demoPaper();
    PaperworkInputs in = p.inputs();
    in.moment.localMs = 1'797'206'400'000;  // 2026-12-14
    // Each name is the title with spaces turned to underscores, then the export's name, the
    // moment's date, and .csv or .pdf by kind.
    const std::vector<std::pair<PaperworkKind, std::string>> cases{
        {PaperworkKind::BreakdownSheets, "The_Ledger_of_the_Sea_Breakdown_Sheets_2026-12-14.pdf"},
        {PaperworkKind::ShotListCsv, "The_Ledger_of_the_Sea_Shot_List_2026-12-14.csv"},
        {PaperworkKind::ShotListPdf, "The_Ledger_of_the_Sea_Shot_List_2026-12-14.pdf"},
        {PaperworkKind::OneLinerCsv, "The_Ledger_of_the_Sea_One_Liner_2026-12-14.csv"},
        {PaperworkKind::OneLinerPdf, "The_Ledger_of_the_Sea_One_Liner_2026-12-14.pdf"},
        {PaperworkKind::CastListCsv, "The_Ledger_of_the_Sea_Cast_List_2026-12-14.csv"},
        {PaperworkKind::StripboardPdf, "The_Ledger_of_the_Sea_Stripboard_2026-12-14.pdf"},
        {PaperworkKind::DayOutOfDaysCsv, "The_Ledger_of_the_Sea_Day_Out_of_Days_2026-12-14.csv"},
        {PaperworkKind::DayOutOfDaysPdf, "The_Ledger_of_the_Sea_Day_Out_of_Days_2026-12-14.pdf"},
        {PaperworkKind::ShootingDaysCsv, "The_Ledger_of_the_Sea_Shooting_Days_2026-12-14.csv"}};
    for (const auto& [kind, name] : cases) EXPECT_EQ(paperworkFileName(kind, in), name);
}

TEST(Paperwork, SheetsListEveryElementWithCastNumbers) {
    const Paper p = demoPaper();
    const auto sheets = breakdownSheets(p.inputs());
    // There is one sheet per scene, in scene order, which lets sheet i be checked against scene i.
    ASSERT_EQ(sheets.size(), p.breakdown.scenes.size());
    std::size_t lines = 0, elements = 0;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const Scene& scene = p.breakdown.scenes[i];
        EXPECT_EQ(sheets[i].sceneNumber, scene.index);
        EXPECT_EQ(sheets[i].length, eighthsText(scene.pageEighths));
        elements += scene.elements.size();
        for (const SheetBox& box : sheets[i].boxes) {
            EXPECT_FALSE(box.lines.empty());
            lines += box.lines.size();
        }
    }
    // Each element must give exactly one line across its sheet's boxes; a dropped or doubled
    // element breaks this equality.
    EXPECT_EQ(lines, elements);
    // MIRA is the lead: number 1 on every sheet that lists her.
    const CastMember& first = p.breakdown.cast.front();
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.name, "MIRA");
    bool printed = false;
    for (const auto& sheet : sheets)
        for (const auto& box : sheet.boxes)
            for (const auto& line : box.lines) printed = printed || line == "1. MIRA";
    EXPECT_TRUE(printed);
}

TEST(Paperwork, ShotListTotalsAddUpPerSceneAndFilm) {
    const Paper p = demoPaper();
    const auto rows = shotListRows(p.inputs());
    int shots = 0, film = 0;
    for (const Scene& s : p.breakdown.scenes) {
        shots += static_cast<int>(s.suggestedShots.size());
        for (const Shot& shot : s.suggestedShots) film += shot.setupMinutes;
    }
    // Header, one row per shot, a total per scene and the film total.
    ASSERT_EQ(rows.size(), 1 + shots + p.breakdown.scenes.size() + 1);
    // The film total row carries its label in cell 1 and the summed setup minutes in cell 6.
    EXPECT_EQ(rows.back()[1], "Film setup total");
    EXPECT_EQ(rows.back()[6], std::to_string(film));
    // Every row, totals included, is as wide as the header.
    for (const auto& row : rows) EXPECT_EQ(row.size(), rows.front().size());
}

TEST(Paperwork, OneLinerAndCastListCsv) {
    const Paper p = demoPaper();
    const std::string oneLiner = *paperworkCsv(PaperworkKind::OneLinerCsv, p.inputs());
    // CSV rows end in CRLF.
    EXPECT_TRUE(oneLiner.starts_with(
        "Scene,INT/EXT,Day/Night,Location,Synopsis,Length,Cast,Methodology\r\n"));
    const auto rows = oneLinerRows(p.inputs());
    // The one-liner has a header plus one row per scene.
    ASSERT_EQ(rows.size(), p.breakdown.scenes.size() + 1);
    // Cell 6 is the Cast column, filled by the same castNumbersText the tests can call directly.
    EXPECT_EQ(rows[1][6], castNumbersText(p.breakdown, p.breakdown.scenes[0]));
    const std::string cast = *paperworkCsv(PaperworkKind::CastListCsv, p.inputs());
    std::ostringstream expected;
    expected << "Number,Name,Tier,Scenes,Dialogue Lines,First Scene\r\n";
    // The expected text writes fields unquoted, so this check holds only while no cast field needs
    // CSV quoting.
    for (const CastMember& m : p.breakdown.cast)
        expected << m.number << ',' << m.name << ',' << m.tier << ',' << m.sceneCount << ','
                 << m.dialogueLines << ',' << m.firstSceneIndex << "\r\n";
    EXPECT_EQ(cast, expected.str());
    // Breakdown sheets have no CSV form, so paperworkCsv returns an empty optional.
    EXPECT_FALSE(paperworkCsv(PaperworkKind::BreakdownSheets, p.inputs()).has_value());
}

}  // namespace
}  // namespace orvex::core
