// The printable HTML investor packet: a complete document with its own fixed style sheet.
#include <algorithm>

#include "core/analysis/labels.hpp"
#include "core/common/money.hpp"
#include "core/common/number_text.hpp"
#include "core/exports/export_formats.hpp"

namespace orvex::core {

namespace {

// Caps the packet's festival table; the text report lists every festival.
constexpr std::size_t kPacketFestivals = 10;

// Inlined in the head, so the packet carries its own styling. The print rules keep cards, tiles,
// tables, rows and lists from splitting across pages, and keep headings on the same page as what
// follows them.
constexpr std::string_view kPacketStyle =
    ":root{color-scheme:light}"
    "body{font-family:\"Helvetica Neue\",Helvetica,Arial,sans-serif;color:#1a1a1a;"
    "line-height:1.45;margin:40px}"
    "h1{font-size:28px;margin:0 0 4px}"
    "h2{font-size:16px;text-transform:uppercase;letter-spacing:0.08em;color:#8a7020;"
    "margin-top:32px;border-bottom:1px solid #ddd;padding-bottom:6px}"
    "h3{font-size:15px;margin:0 0 8px}"
    ".subtitle{color:#666;font-size:13px;margin-bottom:24px}"
    ".grid{display:grid;grid-template-columns:repeat(3,1fr);gap:12px}"
    ".tile{border:1px solid #e5e5e5;border-radius:8px;padding:12px 14px}"
    ".tile .label{font-size:11px;text-transform:uppercase;letter-spacing:0.06em;color:#777}"
    ".tile .value{font-size:18px;font-weight:600;font-variant-numeric:tabular-nums;"
    "margin-top:4px}"
    "table{width:100%;border-collapse:collapse;font-size:13px;margin-top:8px}"
    "th,td{text-align:left;padding:6px 8px;border-bottom:1px solid #eee}"
    "th{font-size:11px;text-transform:uppercase;letter-spacing:0.05em;color:#666}"
    ".card{border:1px solid #e5e5e5;border-radius:8px;padding:14px;margin:10px 0}"
    ".gold{color:#8a7020}"
    "footer{font-size:11px;color:#999;margin-top:40px}"
    "@media print{body{margin:20px}"
    ".card,.tile,table,tr,ul{break-inside:avoid;page-break-inside:avoid}"
    "h2,h3{break-after:avoid;page-break-after:avoid}}";

std::string money(double amount) {
    return formatMoney(amount);
}

// Label and value are written unescaped, so callers pass fixed labels and formatted money. The
// gold flag adds the "gold" class to the value only.
void tile(std::string& out, std::string_view label, const std::string& value, bool gold = false) {
    out += "<div class=\"tile\"><div class=\"label\">";
    out += label;
    out += gold ? "</div><div class=\"value gold\">" : "</div><div class=\"value\">";
    out += value;
    out += "</div></div>\n";
}

// Leaves tbody open; each caller closes it with "</tbody>\n</table>" after its rows.
void tableHead(std::string& out, std::initializer_list<std::string_view> cells) {
    out += "<table>\n<thead><tr>";
    for (const std::string_view cell : cells) {
        out += "<th>";
        out += cell;
        out += "</th>";
    }
    out += "</tr></thead>\n<tbody>\n";
}

// Cells are written as given, so callers escape free text first, as strategySections does with
// names and stage labels.
void tableRow(std::string& out, std::initializer_list<std::string> cells) {
    out += "<tr>";
    for (const std::string& cell : cells) out += "<td>" + cell + "</td>";
    out += "</tr>\n";
}

void budgetSection(std::string& out, const ExportInputs& in) {
    const BudgetTotals& t = in.budget->totals;
    out += "<h2>Budget summary</h2>\n<div class=\"grid\">\n";
    tile(out, "Traditional", money(t.traditional));
    tile(out, "Hybrid (incl. cost-opt)", money(t.hybrid));
    tile(out, "Producer Estimate", money(in.totals.estimateTotal), true);
    tile(out, "Producer Actual",
         in.totals.actualEntered > 0 ? money(in.totals.actualTotal) : std::string("—"));
    // One figure is the savings the strategy models (traditional against the producer
    // estimate); the topsheet's difference and the levers' reductions are named for what they are.
    const std::int64_t savings = t.traditional - in.totals.estimateTotal;
    // The sign picks the label and the amount shown is never negative. For example, traditional
    // 1,200,000 against an estimate of 1,350,000 gives savings of -150,000, shown as "Costs more
    // than traditional" with 150,000.
    if (savings >= 0) {
        tile(out, "Savings vs traditional", money(static_cast<double>(savings)));
    } else {
        tile(out, "Costs more than traditional", money(static_cast<double>(-savings)));
    }
    // Here the difference keeps its direction, computed as hybrid minus traditional.
    tile(out, "Hybrid topsheet vs traditional",
         formatMoneyDelta(static_cast<double>(t.hybrid - t.traditional)));
    tile(out, "Break-even ultimates", money(in.strategy->roi.breakEvenUltimate));
    out += "</div>\n";
}

void leversSection(std::string& out, const ExportInputs& in) {
    const auto levers = appliedLevers(*in.cost);
    // With no applied levers the whole section, heading included, is left out.
    if (levers.empty()) return;
    out += "<h2>Cost optimization applied</h2>\n<p>Reductions of the applied levers: <strong>" +
           money(in.appliedSavings) + "</strong></p>\n<ul>\n";
    for (const CostAlternative* lever : levers)
        out +=
            "<li>" + escapeHtml(lever->title) + " — " + money(lever->estimatedSavings) + "</li>\n";
    out += "</ul>\n";
}

void strategySections(std::string& out, const Strategy& s) {
    out += "<h2>Festival strategy</h2>\n<p>" + escapeHtml(s.festivalStrategyNote) + "</p>\n";
    tableHead(out, {"Festival", "Tier", "Fit", "Fee"});
    // std::min keeps a list shorter than ten from being read past its end.
    const std::size_t shown = std::min(kPacketFestivals, s.festivals.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const FestivalFit& f = s.festivals[i];
        tableRow(out, {escapeHtml(f.name), std::string(toString(f.tier)),
                       std::to_string(f.fitScore), money(f.submissionFee)});
    }
    out += "</tbody>\n</table>\n";

    out += "<h2>Distribution</h2>\n";
    for (const DistributionPath& p : s.distribution) {
        // Recommended paths get a star before the label.
        out += "<div class=\"card\"><h3>" + std::string(p.recommended ? "★ " : "") +
               escapeHtml(p.label) + "</h3>\n<p>" + escapeHtml(p.description) +
               "</p>\n<p>Upfront " + money(p.upfrontCost) + " · " +
               std::to_string(p.timelineMonths) + " months · " + escapeHtml(p.revenueCharacter) +
               "</p></div>\n";
    }

    out += "<h2>ROI scenarios</h2>\n<p>" + escapeHtml(s.roi.sensitivityNote) + "</p>\n";
    for (const RoiScenario& scenario : s.roi.scenarios) {
        // Shows "—" in place of the multiple when the scenario has none.
        out += "<div class=\"card\"><h3>" + escapeHtml(scenario.label) + " · ×" +
               equityMultipleText(scenario.equityMultiple) + "</h3>\n";
        out += "<p>Gross ultimates: <strong>" + money(scenario.grossUltimates) +
               "</strong> · Producer net: <strong>" + money(scenario.netProfitToProducer) +
               "</strong></p>\n";
        tableHead(out, {"Stage", "Amount", "Remaining"});
        // Each scenario prints every step of its own waterfall.
        for (const WaterfallStep& step : scenario.waterfall)
            tableRow(out, {escapeHtml(step.stage), money(step.amount), money(step.remaining)});
        out += "</tbody>\n</table></div>\n";
    }
}

}  // namespace

std::string investorPacketHtml(const ExportInputs& in) {
    // Escaped once and reused in both <title> and <h1>.
    const std::string title = escapeHtml(exportTitle(*in.project));
    std::string out;
    out.reserve(16384);
    out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    out += title + " — Investor Packet</title>\n<style>";
    out += kPacketStyle;
    out += "</style>\n</head>\n<body>\n<h1>" + title + "</h1>\n";
    // The subtitle uses the local clock time, while the text reports stamp UTC. genreLabel labels
    // both the genre and the format.
    out += "<p class=\"subtitle\">ORVEX-Studio Investor Packet · " +
           escapeHtml(genreLabel(in.project->genre)) + " · " +
           escapeHtml(genreLabel(in.project->format)) + " · Generated " +
           localDateTimeText(in.moment.localMs) + "</p>\n";
    // Sections come in a fixed order: budget tiles, the applied levers (only if any), then
    // festivals, distribution and ROI.
    budgetSection(out, in);
    leversSection(out, in);
    strategySections(out, *in.strategy);
    out +=
        "<footer>Confidential · Generated by ORVEX-Studio · Print this page to PDF from your "
        "browser or system print dialog.</footer>\n</body>\n</html>\n";
    return out;
}

}  // namespace orvex::core
