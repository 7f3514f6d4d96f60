// The export files: names, CSV quoting, HTML escaping and each file's layout over a small
// hand-made project whose figures are easy to check.
#include "core/exports/export_formats.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/common/json.hpp"

namespace orvex::core {
namespace {

// 2026-12-14T09:30:05Z; the local clock reads two hours later.
constexpr std::int64_t kUtcMs = 1797240605000;
// Report headers print the UTC moment, while file names and the packet's "Generated" stamp use the
// local one two hours later.
constexpr std::int64_t kLocalMs = kUtcMs + 2 * 3600 * 1000;

// Splits text on a separator. A trailing separator produces a final empty element, which the tests
// use to prove a file ends with a line break.
std::vector<std::string> lines(const std::string& text, const std::string& separator = "\n") {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        out.push_back(text.substr(start, end - start));
        // On the last piece, end is npos, so substr takes the rest of the text.
        if (end == std::string::npos) return out;
        start = end + separator.size();
    }
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A two-department project with figures chosen so every total in the expected outputs can be
// checked by hand.
struct Fixture {
    Project project;
    Budget budget;
    MethodologyPlan plan;
    std::vector<StageMatch> stages;
    Strategy strategy;
    ProducerLedger ledger;
    CostOptimizationState cost;

    Fixture() {
        project.title = "The Ledger of the Sea";
        project.genre = "drama";
        project.format = "feature";

        // Each department row holds traditional, hybrid and the delta between them, e.g. 250,000 −
        // 300,000 = −50,000.
        budget.departments = {
            {Department::Camera, "Camera", 300000, 250000, -50000, {}},
            {Department::GripElectric, "Grip & electric", 200000, 130000, -70000, {}},
        };
        // The totals are traditional, hybrid and savings. The 24.0 matches 120,000 as a percentage
        // of 500,000.
        budget.totals = {500000, 380000, 120000, 24.0};
        BudgetLineItem grip;
        grip.department = Department::GripElectric;
        grip.account = "3300 · Grip";
        grip.description = "Grip, electric";
        // A fractional quantity checks that it prints as 2.5, not as a rounded number.
        grip.quantity = 2.5;
        grip.unit = "week";
        grip.rate = 4000;
        grip.total = 10000;
        grip.scenario = BudgetScenario::Both;
        grip.source = "RC:grip";
        // The camera item copies grip, so only its department, description and notes differ in the
        // full-budget rows.
        BudgetLineItem camera = grip;
        camera.department = Department::Camera;
        // Embedded double quotes must come out doubled inside a quoted CSV cell.
        camera.description = "The \"A\" camera";
        camera.notes = "rental";
        budget.lineItems = {grip, camera};

        plan.engineVersion = "hr-2.0.0";
        plan.summary.headline = "Mostly practical";
        plan.summary.counts = {1, 0, 1, 0};
        ScenePlan first;
        first.sceneIndex = 1;
        first.heading = "INT. HOLD - NIGHT";
        first.recommended = Methodology::Practical;
        // 0.834 prints as "Confidence: 83%".
        first.confidence = 0.834;
        first.creativeRationale = "Tight space.";
        first.costRationale = "Cheap.";
        first.runnerUp = {Methodology::Volume, 4, "More control"};
        ScenePlan second = first;
        second.sceneIndex = 2;
        second.heading = "EXT. DECK - DAY";
        // The override wins over the recommended method and is marked "(override)" in the plan
        // text.
        second.userOverride = Methodology::Hybrid;
        plan.scenes = {first, second};

        StageMatch good;
        good.option.name = "Bay Volume";
        good.option.city = "Austin";
        good.option.region = "us-south";
        good.option.dayRate = 18000;
        good.fitScore = 87;
        // A stage's reasons are joined with " | " in the shortlist.
        good.reasons = {"✓ fits", "△ far"};
        good.estTotalCost = 90000;
        StageMatch out = good;
        out.option.name = "Tiny Wall";
        // A disqualified stage prints DQ in place of its fit score.
        out.disqualified = true;
        out.fitScore = 12;
        out.reasons = {"✗ too small"};
        stages = {good, out};

        strategy.engineVersion = "sb-1.2.0";
        strategy.budgetBand = BudgetBand::Low;
        strategy.festivalStrategyNote = "Aim at genre festivals.";
        FestivalFit festival;
        // The ampersand and angle brackets must be escaped in the HTML packet but printed as is in
        // the text report.
        festival.name = "Sand & <Sea> Fest";
        festival.tier = FestivalTier::Genre;
        festival.fitScore = 71;
        festival.submissionFee = 85;
        festival.premiereRequirement = PremiereRequirement::Regional;
        strategy.festivals = {festival};
        DistributionPath path;
        path.label = "Streamer";
        path.description = "Sell outright.";
        path.upfrontCost = 25000;
        path.timelineMonths = 9;
        path.revenueCharacter = "Flat fee";
        // The recommended path gets the [REC] marker in text and a ★ in HTML.
        path.recommended = true;
        DistributionPath other = path;
        other.label = "Theatrical";
        other.recommended = false;
        strategy.distribution = {path, other};
        strategy.marketing.totalAllocation = 40000;
        strategy.marketing.positioningNote = "Lead with the sea.";
        // A share of 0.4 prints as 40%.
        strategy.marketing.phases = {{"Launch", "Month 1", 0.4, {"Trailer", "Press"}}};
        strategy.roi.breakEvenUltimate = 900000;
        strategy.roi.stack = {300000, 50000, 30000};
        strategy.roi.sensitivityNote = "Sensitive to sales.";
        RoiScenario base;
        base.label = "Base case";
        base.grossUltimates = 1200000;
        // A multiple of 1.5 prints as ×1.50.
        base.equityMultiple = 1.5;
        base.netProfitToProducer = 42000;
        base.waterfall = {{"Sales fee", 120000, 1080000}};
        strategy.roi.scenarios = {base};

        // One department has only an estimate and the other only an actual, which covers both
        // fallbacks in the producer columns.
        ledger.estimates = {{Department::GripElectric, 140000}};
        ledger.actuals = {{Department::Camera, 245000}};

        CostCatalog catalog;
        CostAlternative a;
        a.id = "alt_a";
        a.title = "Fewer company moves";
        a.category = CostCategory::Locations;
        a.qualityImpact = QualityImpact::Low;
        // 15,000 and 5,000 let the lever totals (15,000 alone, 20,000 together) be checked by
        // sight.
        a.estimatedSavings = 15000;
        a.explanation = "Group the locations.";
        CostAlternative b = a;
        b.id = "alt_b";
        b.title = "Smaller crane";
        b.estimatedSavings = 5000;
        catalog.alternatives = {a, b};
        cost.catalog = catalog;
        // The slider position prints as "Cost-Conscious".
        cost.sliderPosition = SliderPosition::CostConscious;
    }

    // `applied` ids in the order the producer applied them.
    ExportInputs inputs(std::vector<std::string> applied = {}) {
        // Every call overwrites the applied ids, so one Fixture can produce inputs with and
        // without levers.
        cost.appliedAlternativeIds = std::move(applied);
        ExportInputs in;
        // ExportInputs holds pointers into the Fixture, so the inputs are valid only while the
        // Fixture lives.
        in.project = &project;
        in.budget = &budget;
        in.plan = &plan;
        in.stages = &stages;
        in.strategy = &strategy;
        in.ledger = &ledger;
        // Producer totals are derived from the budget and ledger, the same way the export would
        // see them.
        in.totals = producerTotals(&budget, ledger);
        in.cost = &cost;
        // appliedSavings sums the estimated savings of the levers that appliedLevers returns for
        // the current ids.
        for (const CostAlternative* lever : appliedLevers(cost))
            in.appliedSavings += lever->estimatedSavings;
        // Both moments are passed in, so no test reads the real clock.
        in.moment = {kUtcMs, kLocalMs};
        return in;
    }
};

TEST(ExportFileName, CleansTitleAndKindAndUsesTheLocalDate) {
    // Passed as the local time, this moment falls on the next day, so the file name carries the
    // next date.
    const std::int64_t lateEvening = kUtcMs + 14 * 3600 * 1000 + 30 * 60 * 1000;  // 00:00 next day
    struct Case {
        const char* title;
        const char* kind;
        const char* ext;
        std::int64_t localMs;
        const char* expected;
    };
    // A title with nothing usable, or an empty one, falls back to ORVEX-Studio. A leading dot on
    // the extension is not doubled. Non-ASCII letters and dashes are dropped and whitespace runs
    // collapse to one underscore. A long title is shortened before the kind is added.
    const Case cases[] = {
        {"The Ledger of the Sea", "Budget_Topsheet", "csv", kLocalMs,
         "The_Ledger_of_the_Sea_Budget_Topsheet_2026-12-14.csv"},
        {"?!.,;:", "Full_Budget", "csv", kLocalMs, "ORVEX-Studio_Full_Budget_2026-12-14.csv"},
        {"", "Methodology_Plan", ".txt", kLocalMs, "ORVEX-Studio_Methodology_Plan_2026-12-14.txt"},
        {"  Café:  Noir\t–  2 ", "Investor Packet", "html", kLocalMs,
         "Caf_Noir_2_Investor_Packet_2026-12-14.html"},
        {"A very long title that keeps going and going and going past the cut", "X", "txt",
         lateEvening, "A_very_long_title_that_keeps_going_and_going_and_X_2026-12-15.txt"},
    };
    for (const Case& c : cases) {
        // The title is printed with any failure, so the failing case is identifiable.
        SCOPED_TRACE(c.title);
        EXPECT_EQ(exportFileName(c.title, c.kind, c.ext, c.localMs), c.expected);
    }
}

TEST(ExportCsv, QuotesCommasQuotesAndLineBreaksAndEndsEveryRowWithCrLf) {
    // Covers a comma, embedded quotes, an empty cell, an empty row, a bare LF and a bare CR.
    const std::string csv =
        toCsv({{"plain", "Grip, electric", "say \"hi\"", ""}, {}, {"line\nbreak", "cr\rhere"}});
    // Only cells needing it are quoted, and quotes are doubled. An empty row is a bare CRLF, and
    // every row ends with CRLF, the last included.
    EXPECT_EQ(
        csv,
        "plain,\"Grip, electric\",\"say \"\"hi\"\"\",\r\n\r\n\"line\nbreak\",\"cr\rhere\"\r\n");
}

// Cells a spreadsheet would run as formulas, and the plain numbers it must still read as numbers.
const std::vector<std::pair<std::string, std::string>> kInjectionCells = {
    {"=HYPERLINK(\"http://x\",\"y\")", "'=HYPERLINK(\"http://x\",\"y\")"},
    {"+1+1", "'+1+1"},
    {"-2+3", "'-2+3"},
    {"@SUM(A1)", "'@SUM(A1)"},
    {"\t=1", "'\t=1"},
    {"\r=1", "'\r=1"},
    {"--- DEPARTMENT ROLLUP ---", "'--- DEPARTMENT ROLLUP ---"},
    {"-50000", "-50000"},
    {"+7", "+7"},
    {"-2.5", "-2.5"},
    {"12.5", "12.5"},
    {"a=b", "a=b"},
    {"✓ fits", "✓ fits"},
    {"", ""},
};

// What Python's csv module reads from the text, one cell a line, as JSON strings.
std::vector<std::string> readWithPython(const std::string& csv) {
    const auto path = std::filesystem::temp_directory_path() / "orvex_csv_injection.csv";
    // Written in binary mode, so the CRLF row endings reach Python untranslated.
    std::ofstream(path, std::ios::binary) << csv;
    // Python opens the file with newline='' so CR and LF inside quoted cells stay in the cell.
    // Each row is printed as compact JSON without ASCII escaping.
    const std::string command =
        "python3 -c \"import csv,json,sys\nfor row in csv.reader(open(sys.argv[1], newline='', "
        "encoding='utf-8')):\n    print(json.dumps(row, ensure_ascii=False, separators=(',', ':')))\" '" +
        path.string() + "'";
    // The custom deleter runs pclose when the pipe goes out of scope, on every return path.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::string> rows;
    // If popen fails the result is empty, and the size assertion in the caller then fails.
    if (!pipe) return rows;
    std::array<char, 4096> buffer{};
    std::string out;
    while (fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    std::size_t start = 0;
    // JSON escapes newlines inside cells, so every line of Python's output is exactly one row.
    for (std::size_t at = out.find('\n'); at != std::string::npos; at = out.find('\n', start)) {
        rows.push_back(out.substr(start, at - start));
        start = at + 1;
    }
    return rows;
}

TEST(ExportCsv, FormulaCellsAreWrittenAsTextAndReadBackSo) {
    std::vector<std::vector<std::string>> table;
    // Each risky cell is paired with a plain "x", so every row has two cells and the first is the
    // one under test.
    for (const auto& [cell, written] : kInjectionCells) table.push_back({cell, "x"});
    const std::string csv = toCsv(table);
    // The test is skipped rather than failed when python3 or its csv module cannot run.
    if (std::system("python3 -c 'import csv' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 not available";
    const std::vector<std::string> rows = readWithPython(csv);
    // ASSERT stops the test before indexing rows that Python did not return.
    ASSERT_EQ(rows.size(), kInjectionCells.size()) << csv;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [cell, written] = kInjectionCells[i];
        // dump(-1, ' ', false) gives compact output with non-ASCII kept as is, matching Python's
        // separators and ensure_ascii=False.
        EXPECT_EQ(rows[i], Json(std::vector<std::string>{written, "x"}).dump(-1, ' ', false))
            << "cell " << Json(cell).dump();
    }
}

TEST(ExportHtml, EscapesAmpersandFirstThenTagsAndQuotes) {
    // Escaping & first keeps the entities made for <, > and quotes from being escaped again, while
    // an &amp; already in the input becomes &amp;amp;.
    EXPECT_EQ(escapeHtml("Tom & \"Jerry\" <b>&amp;</b>"),
              "Tom &amp; &quot;Jerry&quot; &lt;b&gt;&amp;amp;&lt;/b&gt;");
}

TEST(BudgetTopsheet, LedgerColumnsTotalsAndNoLeverRowsWithoutAppliedLevers) {
    Fixture f;
    // Without applied levers the topsheet ends at TOTAL.
    const auto rows = lines(budgetTopsheetCsv(f.inputs()), "\r\n");
    const std::vector<std::string> expected{
        "Department,Traditional,Hybrid,Delta,Producer Estimate,Producer Actual",
        // No estimate: the engine's hybrid figure; an actual was entered.
        "Camera,300000,250000,-50000,250000,245000",
        // The producer's estimate; no actual: an empty cell.
        "Grip & electric,200000,130000,-70000,140000,",
        // Delta of the total is the negated savings; 250000 + 140000 estimated; one actual.
        "TOTAL,500000,380000,-120000,390000,245000",
        "",  // the file ends with a line break
    };
    EXPECT_EQ(rows, expected);
}

// The levers are a table of their own after a blank row, never figures in a topsheet column.
TEST(BudgetTopsheet, AppliedLeversAreATableOfTheirOwnInCatalogOrder) {
    Fixture f;
    // With actuals cleared, the TOTAL actual cell is empty rather than 0.
    f.ledger.actuals.clear();
    // The ids are applied in reverse, yet the table lists the levers in catalog order.
    const auto rows = lines(budgetTopsheetCsv(f.inputs({"alt_b", "alt_a"})), "\r\n");
    // The header and the two department rows are skipped.
    const std::vector<std::string> tail(rows.begin() + 3, rows.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        "TOTAL,500000,380000,-120000,390000,",
                        "",
                        "Applied lever,Category,Quality Impact,Reduction",
                        "Fewer company moves,Locations,Low,15000",
                        "Smaller crane,Locations,Low,5000",
                        "Total of applied levers,,,20000",
                        "",
                    }));
}

// The roll-up is a second table after a blank row, with its own header and the line items'
// column count, so sorting the line items cannot scramble it.
TEST(FullBudget, LineItemsThenTheRollupAsASecondTable) {
    Fixture f;
    // The applied lever adds no rows here: nine rows means items, a blank row, the roll-up and a
    // trailing break.
    const auto rows = lines(fullBudgetCsv(f.inputs({"alt_a"})), "\r\n");
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0], "Department,Account,Description,Qty,Unit,Rate,Total,Scenario,Source,Notes");
    EXPECT_EQ(rows[1],
              "GRIP_ELECTRIC,3300 · Grip,\"Grip, electric\",2.5,week,4000,10000,both,RC:grip,");
    EXPECT_EQ(rows[2],
              "CAMERA,3300 · Grip,\"The \"\"A\"\" camera\",2.5,week,4000,10000,both,"
              "RC:grip,rental");
    EXPECT_EQ(rows[3], "");
    // The roll-up header gets empty cells so it matches the line items' ten columns.
    EXPECT_EQ(rows[4],
              "Rollup Department,Traditional,Hybrid,Delta,Producer Estimate,Producer Actual,,,,");
    // The roll-up total matches the topsheet TOTAL row, padded to ten columns.
    EXPECT_EQ(rows[7], "TOTAL,500000,380000,-120000,390000,245000,,,,");
    EXPECT_EQ(rows[8], "");
}

TEST(StageShortlist, DisqualifiedStagesPrintDqAndYes) {
    Fixture f;
    // The shortlist is split on CRLF, the CSV row ending.
    const auto rows = lines(stageShortlistCsv(f.inputs()), "\r\n");
    const std::vector<std::string> expected{
        "Fit,Name,City,Region,Day Rate,Est Total,Disqualified,Reasons",
        "87,Bay Volume,Austin,us-south,18000,90000,no,✓ fits | △ far",
        "DQ,Tiny Wall,Austin,us-south,18000,90000,yes,✗ too small",
        "",
    };
    EXPECT_EQ(rows, expected);
}

// The report is plain text split on LF, and its last line has no trailing break.
TEST(StrategyReport, SectionsInOrderWithTextsAsTheyAre) {
    Fixture f;
    // No actuals gives "not entered" rather than $0.
    f.ledger.actuals.clear();
    // An applied lever adds its reduction line, but the hybrid topsheet figure stays 380,000.
    const std::string text = strategyReportText(f.inputs({"alt_a"}));
    const auto l = lines(text);
    const std::vector<std::string> head{
        "ORVEX-STUDIO STRATEGY & ROI REPORT",
        "Project: The Ledger of the Sea",
        "Generated: 2026-12-14T09:30:05.000Z",
        "Engine: sb-1.2.0",
        "Budget band: low",
        "",
        "CAPITAL SNAPSHOT",
        "  Traditional (engine): $500,000",
        "  Hybrid topsheet (incl. cost-opt): $380,000",
        "  Reductions of the applied levers: $15,000",
        "  Producer Estimate: $390,000",
        "  Producer Actual: not entered",
        "  Break-even ultimates: $900,000",
        "  Equity: $300,000 · Debt: $50,000 · Soft: $30,000",
        "",
        "FESTIVAL STRATEGY",
        "Aim at genre festivals.",
        "",
        // The festival name is written as is (no HTML escaping in text).
        "  · Sand & <Sea> Fest | Tier GENRE | fit 71 | fee $85 | premiere regional",
        "",
        "DISTRIBUTION PATHS",
        "  [REC] Streamer — upfront $25,000, 9 mo — Sell outright.",
        "        Theatrical — upfront $25,000, 9 mo — Sell outright.",
        "",
        "MARKETING",
        "  Allocation: $40,000",
        "  Lead with the sea.",
        "  · Launch (40% · Month 1): Trailer; Press",
        "",
        "ROI WATERFALL",
        "Sensitive to sales.",
        "",
        "  BASE CASE — gross $1,200,000 → equity ×1.50 · producer net $42,000",
        "      Sales fee: $120,000 (remaining $1,080,000)",
        "",
        "— ORVEX-Studio",
    };
    // The whole report is compared line by line, so any section out of order fails here.
    EXPECT_EQ(l, head);
}

TEST(MethodologyPlanReport, SceneBlocksWithOverrideConfidenceAndRunnerUp) {
    Fixture f;
    // Without applied levers the plan's text is the same; only the scenes and counts drive it.
    const auto l = lines(methodologyPlanText(f.inputs()));
    const std::vector<std::string> expected{
        "ORVEX-STUDIO METHODOLOGY PLAN",
        "Project: The Ledger of the Sea",
        "Generated: 2026-12-14T09:30:05.000Z",
        "Engine: hr-2.0.0",
        "",
        "Mostly practical",
        "",
        "COUNTS: Practical 1 · Volume 0 · Hybrid 1 · AI 0",
        "",
        "--- SC 1 · INT. HOLD - NIGHT",
        "Method: Practical",
        "Confidence: 83%",
        "Creative: Tight space.",
        "Cost: Cheap.",
        "Runner-up: Volume — More control",
        "",
        "--- SC 2 · EXT. DECK - DAY",
        "Method: Hybrid (override)",
        "Confidence: 83%",
        "Creative: Tight space.",
        "Cost: Cheap.",
        "Runner-up: Volume — More control",
        "",
    };
    // The last element is empty, so the plan text ends with a line break after the final scene.
    EXPECT_EQ(l, expected);
}

TEST(CostOptimizationReport, AppliedLeversOrTheNoneLine) {
    Fixture f;
    // With no levers, the summary ends with the "none" line and no trailing break.
    EXPECT_EQ(costOptimizationText(f.inputs()),
              "ORVEX-STUDIO COST OPTIMIZATION SUMMARY\nProject: The Ledger of the Sea\n"
              "Generated: 2026-12-14T09:30:05.000Z\nSlider: Cost-Conscious\n"
              "Reductions of the applied levers: $0\n\n(No alternatives currently applied.)");
    // An applied lever prints a three-line block, and the text then ends with a line break.
    EXPECT_EQ(costOptimizationText(f.inputs({"alt_a"})),
              "ORVEX-STUDIO COST OPTIMIZATION SUMMARY\nProject: The Ledger of the Sea\n"
              "Generated: 2026-12-14T09:30:05.000Z\nSlider: Cost-Conscious\n"
              "Reductions of the applied levers: $15,000\n\n✓ Fewer company moves\n"
              "  Category: Locations · Impact: Low · Save $15,000\n  Group the locations.\n");
}

TEST(InvestorPacket, EscapesRecordTextsAndShowsLeversOnlyWhenApplied) {
    Fixture f;
    // A genre with markup checks escaping in the footer, where the first letter is also
    // capitalized.
    f.project.genre = "drama & <noir>";
    const std::string without = investorPacketHtml(f.inputs());
    EXPECT_TRUE(without.starts_with("<!DOCTYPE html>\n<html lang=\"en\">"));
    EXPECT_TRUE(contains(without, "<title>The Ledger of the Sea — Investor Packet</title>"));
    EXPECT_TRUE(contains(without, "<td>Sand &amp; &lt;Sea&gt; Fest</td>"));
    // No unescaped festival name may remain anywhere in the HTML.
    EXPECT_FALSE(contains(without, "<Sea>"));
    // The footer's time comes from the local moment, 11:30:05 AM, in month/day/year form.
    EXPECT_TRUE(contains(without,
                         "ORVEX-Studio Investor Packet · Drama &amp; &lt;noir&gt; · "
                         "Feature · Generated 12/14/2026, 11:30:05 AM"));
    // One savings figure, traditional against the producer estimate (500,000 − 390,000); the
    // topsheet's difference is named for what it is.
    EXPECT_TRUE(contains(without,
                         "<div class=\"label\">Savings vs traditional</div><div "
                         "class=\"value\">$110,000</div>"));
    // The topsheet difference is 380,000 − 500,000, printed with a true minus sign (U+2212).
    EXPECT_TRUE(contains(without,
                         "<div class=\"label\">Hybrid topsheet vs traditional</div><div "
                         "class=\"value\">\u2212$120,000</div>"));
    EXPECT_FALSE(contains(without, "Engine savings"));
    EXPECT_TRUE(contains(without, ".card,.tile,table,tr,ul{break-inside:avoid"));
    EXPECT_TRUE(contains(without, "<h3>★ Streamer</h3>"));
    EXPECT_TRUE(contains(without, "<h3>Base case · ×1.50</h3>"));
    // The lever section is left out entirely when nothing is applied.
    EXPECT_FALSE(contains(without, "Cost optimization applied"));

    const std::string with = investorPacketHtml(f.inputs({"alt_a"}));
    // One applied lever gives the section heading, the reductions total and one list item.
    EXPECT_TRUE(contains(with,
                         "<h2>Cost optimization applied</h2>\n<p>Reductions of the applied levers: "
                         "<strong>$15,000</strong></p>\n<ul>\n"
                         "<li>Fewer company moves — $15,000</li>\n</ul>"));
}

TEST(ExportRender, EachKindGetsItsFileName) {
    Fixture f;
    // One set of inputs serves every kind, so only the kind changes the name and extension.
    const ExportInputs in = f.inputs();
    const std::pair<ExportKind, const char*> cases[] = {
        {ExportKind::BudgetTopsheet, "The_Ledger_of_the_Sea_Budget_Topsheet_2026-12-14.csv"},
        {ExportKind::FullBudget, "The_Ledger_of_the_Sea_Full_Budget_2026-12-14.csv"},
        {ExportKind::StrategyReport, "The_Ledger_of_the_Sea_Strategy_ROI_Report_2026-12-14.txt"},
        {ExportKind::InvestorPacket, "The_Ledger_of_the_Sea_Investor_Packet_2026-12-14.html"},
        {ExportKind::MethodologyPlan, "The_Ledger_of_the_Sea_Methodology_Plan_2026-12-14.txt"},
        {ExportKind::StageShortlist, "The_Ledger_of_the_Sea_Stage_Shortlist_2026-12-14.csv"},
        {ExportKind::CostOptimization, "The_Ledger_of_the_Sea_Cost_Optimization_2026-12-14.txt"},
    };
    for (const auto& [kind, name] : cases) {
        const ExportFile file = renderExport(kind, in);
        EXPECT_EQ(file.fileName, name);
        // Every kind renders some text for the fixture project.
        EXPECT_FALSE(file.text.empty());
    }
}

}  // namespace
}  // namespace orvex::core
