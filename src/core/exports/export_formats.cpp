/*
 * Turns a project's data into export files. Two seven-entry tables, indexed by ExportKind's
 * enumerator value, give each kind its wire name and its file-name part with extension.
 * renderExport is the entry point: it builds the dated file name from the project title, the kind
 * and the local date, then picks a text builder by kind. The three CSV builders here put their
 * rows through toCsv. The topsheet and the full budget share appendTopsheetRows, so both print the
 * same department table. Every ExportInputs pointer a builder reads is dereferenced directly, so
 * each must be set.
 */
#include "core/exports/export_formats.hpp"

#include <array>
#include <cstdio>

#include "core/common/file_names.hpp"
#include "core/common/member_count.hpp"
#include "core/common/number_text.hpp"
#include "core/common/time_format.hpp"

namespace orvex::core {

namespace {

// Listed in ExportKind's enumerator order; kKindFiles below follows the same order.
constexpr std::array<std::string_view, 7> kExportKindNames{
    "budget-topsheet",  "full-budget",     "strategy-report",  "investor-packet",
    "methodology-plan", "stage-shortlist", "cost-optimization"};

struct KindFile {
    std::string_view name;
    std::string_view extension;
};
// Read by position with the enum's integer value, so entries must stay in enumerator order. For
// example, ExportKind::InvestorPacket is 3, which gives {"Investor_Packet", "html"}.
constexpr std::array<KindFile, 7> kKindFiles{{{"Budget_Topsheet", "csv"},
                                              {"Full_Budget", "csv"},
                                              {"Strategy_ROI_Report", "txt"},
                                              {"Investor_Packet", "html"},
                                              {"Methodology_Plan", "txt"},
                                              {"Stage_Shortlist", "csv"},
                                              {"Cost_Optimization", "txt"}}};

constexpr std::string_view kFallbackTitle = "ORVEX-Studio";
// The title's length limit passed to fileNameWord; the kind part is passed its own size, so it is
// never cut.
constexpr std::size_t kTitleCut = 48;

// Doubles go through numberText; the int64 overload below uses std::to_string, so integer money
// fields print with no decimal part.
std::string num(double value) {
    return numberText(value);
}
std::string num(std::int64_t value) {
    return std::to_string(value);
}

// Returns a pointer to the mapped value, or null when the department has no entry, so callers can
// tell a missing figure from a zero.
template <class Map>
const std::int64_t* lookup(const Map& map, Department department) {
    const auto it = map.find(department);
    return it == map.end() ? nullptr : &it->second;
}

// The six-column department table with its TOTAL row.
void appendTopsheetRows(const ExportInputs& in, std::vector<std::vector<std::string>>& rows) {
    rows.push_back(
        {"Department", "Traditional", "Hybrid", "Delta", "Producer Estimate", "Producer Actual"});
    for (const DepartmentSummary& d : in.budget->departments) {
        const std::int64_t* estimate = lookup(in.ledger->estimates, d.department);
        const std::int64_t* actual = lookup(in.ledger->actuals, d.department);
        // A department with no ledger estimate shows its hybrid figure as the estimate, while a
        // missing actual leaves the cell empty.
        rows.push_back({d.label, num(d.traditional), num(d.hybrid), num(d.delta),
                        num(estimate ? *estimate : d.hybrid), actual ? num(*actual) : ""});
    }
    const BudgetTotals& t = in.budget->totals;
    // Delta on the TOTAL row is the negated savings, so savings of 50000 print as -50000. The
    // actual total is printed only when at least one actual was entered; otherwise the cell is
    // empty even if actualTotal is 0.
    rows.push_back({"TOTAL", num(t.traditional), num(t.hybrid), num(-t.savings),
                    num(in.totals.estimateTotal),
                    in.totals.actualEntered > 0 ? num(in.totals.actualTotal) : ""});
}

}  // namespace

ORVEX_WIRE_ENUM_FUNCTIONS(ExportKind, kExportKindNames, "export kind")
ORVEX_CHECK_FIELDS(ExportFile, ORVEX_FIELDS_ExportFile);
ORVEX_RECORD_JSON(ExportFile, ORVEX_FIELDS_ExportFile)

std::string_view exportKindName(ExportKind kind) {
    // The kind must be one of the seven enumerators, because its value indexes kKindFiles
    // directly.
    return kKindFiles[static_cast<std::size_t>(kind)].name;
}
std::string_view exportExtension(ExportKind kind) {
    return kKindFiles[static_cast<std::size_t>(kind)].extension;
}

std::string exportFileName(std::string_view title, std::string_view kind,
                           std::string_view extension, std::int64_t localMs) {
    std::string cleanTitle = fileNameWord(title, kTitleCut);
    // fileNameWord can strip a title down to nothing, for example one made only of punctuation, so
    // the fallback is applied after cleaning and not only to an empty input.
    if (cleanTitle.empty()) cleanTitle = kFallbackTitle;
    // Both ".csv" and "csv" end up as "csv", so exactly one dot separates the name from the
    // extension.
    if (extension.starts_with('.')) extension.remove_prefix(1);
    // The first ten characters of the ISO text are YYYY-MM-DD; since localMs is already shifted by
    // the zone offset, this is the local calendar date.
    const std::string date = isoTimestamp(localMs).substr(0, 10);
    return cleanTitle + "_" + fileNameWord(kind, kind.size()) + "_" + date + "." +
           std::string(extension);
}

// Accepts one optional sign, then digits with at most one point, and requires at least one digit.
// "-2500", "12.5" and ".5" pass; "", "-", ".", "1.2.3" (the second point falls into the else
// branch) and "1e5" fail.
bool isPlainNumber(std::string_view cell) {
    std::size_t i = 0;
    if (i < cell.size() && (cell[i] == '-' || cell[i] == '+')) ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < cell.size(); ++i) {
        if (cell[i] >= '0' && cell[i] <= '9') {
            ++digits;
        } else if (cell[i] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits > 0;
}

std::string spreadsheetSafeCell(std::string_view cell) {
    // Plain numbers are checked first so that "-2500" and "+3" stay numeric while "-abc" becomes
    // "'-abc" and "=SUM(A1)" becomes "'=SUM(A1)".
    if (cell.empty() || isPlainNumber(cell)) return std::string(cell);
    switch (cell.front()) {
        case '=':
        case '+':
        case '-':
        case '@':
        case '\t':
        case '\r':
            return "'" + std::string(cell);
        default:
            return std::string(cell);
    }
}

std::string toCsv(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) out.push_back(',');
            const std::string cell = spreadsheetSafeCell(row[c]);
            // Quoting is decided after the quote prefix is added. A cell a"b becomes "a""b", and a
            // row with no cells emits only CR LF, which gives the blank separator lines that the
            // builders add with emplace_back.
            if (cell.find_first_of("\",\r\n") == std::string::npos) {
                out += cell;
                continue;
            }
            out.push_back('"');
            for (const char ch : cell) {
                if (ch == '"') out.push_back('"');
                out.push_back(ch);
            }
            out.push_back('"');
        }
        out += "\r\n";
    }
    return out;
}

std::string escapeHtml(std::string_view text) {
    std::string out;
    // Only a lower bound, since each escape grows the text; single quotes pass through unchanged.
    out.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out.push_back(ch);
        }
    }
    return out;
}

std::string exportTitle(const Project& project) {
    return project.title.empty() ? std::string(kFallbackTitle) : project.title;
}

// Walks the catalog and then the applied ids, so the result follows catalog order. The inner break
// adds an alternative once even if its id is applied twice, and ids that no catalog entry has are
// dropped. The pointers point into the catalog and stay valid only while it does.
std::vector<const CostAlternative*> appliedLevers(const CostOptimizationState& cost) {
    std::vector<const CostAlternative*> out;
    if (!cost.catalog) return out;
    for (const CostAlternative& alternative : cost.catalog->alternatives) {
        for (const std::string& id : cost.appliedAlternativeIds) {
            if (id == alternative.id) {
                out.push_back(&alternative);
                break;
            }
        }
    }
    return out;
}

// Fields are cut from the ISO text at fixed offsets, and std::stoi drops leading zeros ("03"
// becomes 3). Hour 0 prints as 12 AM, hour 12 as 12 PM and hour 15 as 3 PM. substr(14, 5) is
// "MM:SS", so 15:04:05 gives "3:04:05 PM".
std::string localDateTimeText(std::int64_t localMs) {
    const std::string iso = isoTimestamp(localMs);  // YYYY-MM-DDTHH:MM:SS.mmmZ
    const int month = std::stoi(iso.substr(5, 2));
    const int day = std::stoi(iso.substr(8, 2));
    const int hour = std::stoi(iso.substr(11, 2));
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%s, %d:%s %s", month, day, iso.substr(0, 4).c_str(),
                  hour12, iso.substr(14, 5).c_str(), hour < 12 ? "AM" : "PM");
    return buf;
}

std::string budgetTopsheetCsv(const ExportInputs& in) {
    std::vector<std::vector<std::string>> rows;
    appendTopsheetRows(in, rows);
    // in.cost is dereferenced here, so it must be set even when no lever is applied.
    const auto levers = appliedLevers(*in.cost);
    if (!levers.empty()) {
        // A table of its own below the topsheet, so no lever figure sits in a topsheet column.
        rows.emplace_back();
        rows.push_back({"Applied lever", "Category", "Quality Impact", "Reduction"});
        for (const CostAlternative* lever : levers) {
            rows.push_back({lever->title, std::string(costCategoryLabel(lever->category)),
                            std::string(qualityImpactLabel(lever->qualityImpact)),
                            num(lever->estimatedSavings)});
        }
        // The last row prints in.appliedSavings, which is not recomputed from the rows above.
        rows.push_back({"Total of applied levers", "", "", num(in.appliedSavings)});
    }
    return toCsv(rows);
}

std::string fullBudgetCsv(const ExportInputs& in) {
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"Department", "Account", "Description", "Qty", "Unit", "Rate", "Total",
                    "Scenario", "Source", "Notes"});
    for (const BudgetLineItem& line : in.budget->lineItems) {
        rows.push_back({std::string(toString(line.department)), line.account, line.description,
                        num(line.quantity), line.unit, num(line.rate), num(line.total),
                        std::string(toString(line.scenario)), line.source,
                        line.notes.value_or("")});
    }
    // The department roll-up is a second table after a blank row, with its own header and the
    // line items' column count, so sorting the line items leaves it whole.
    const std::size_t columns = rows.front().size();
    std::vector<std::vector<std::string>> rollup;
    appendTopsheetRows(in, rollup);
    // The renamed first header cell keeps the roll-up's header from reading like the line items'
    // "Department" header.
    rollup.front().front() = "Rollup Department";
    rows.emplace_back();
    for (std::vector<std::string>& row : rollup) {
        // Pads the six topsheet cells to the ten line-item columns with empty strings.
        row.resize(columns);
        rows.push_back(std::move(row));
    }
    return toCsv(rows);
}

std::string stageShortlistCsv(const ExportInputs& in) {
    std::vector<std::vector<std::string>> rows;
    rows.push_back(
        {"Fit", "Name", "City", "Region", "Day Rate", "Est Total", "Disqualified", "Reasons"});
    for (const StageMatch& match : *in.stages) {
        std::string reasons;
        for (std::size_t i = 0; i < match.reasons.size(); ++i) {
            if (i > 0) reasons += " | ";
            reasons += match.reasons[i];
        }
        // A disqualified stage shows "DQ" in place of its fit score; a match with no reasons gets
        // an empty Reasons cell.
        rows.push_back({match.disqualified ? "DQ" : std::to_string(match.fitScore),
                        match.option.name, match.option.city, match.option.region,
                        num(match.option.dayRate), num(match.estTotalCost),
                        match.disqualified ? "yes" : "no", reasons});
    }
    return toCsv(rows);
}

ExportFile renderExport(ExportKind kind, const ExportInputs& in) {
    ExportFile file;
    // The name is built before the text, from exportTitle's fallback and the kind's table entries.
    file.fileName = exportFileName(exportTitle(*in.project), exportKindName(kind),
                                   exportExtension(kind), in.moment.localMs);
    switch (kind) {
        case ExportKind::BudgetTopsheet:
            file.text = budgetTopsheetCsv(in);
            break;
        case ExportKind::FullBudget:
            file.text = fullBudgetCsv(in);
            break;
        case ExportKind::StrategyReport:
            file.text = strategyReportText(in);
            break;
        case ExportKind::InvestorPacket:
            file.text = investorPacketHtml(in);
            break;
        case ExportKind::MethodologyPlan:
            file.text = methodologyPlanText(in);
            break;
        case ExportKind::StageShortlist:
            file.text = stageShortlistCsv(in);
            break;
        case ExportKind::CostOptimization:
            file.text = costOptimizationText(in);
            break;
    }
    return file;
}

}  // namespace orvex::core
