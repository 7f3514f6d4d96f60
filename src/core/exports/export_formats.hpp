#pragma once
// The seven export files of a project: three CSV tables, three plain-text reports and the
// printable HTML investor packet, each built in memory from the current result, the producer
// ledger and the applied cost levers. Pure: the moment of export is passed in.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/common/enum_json.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/cost_catalog.hpp"
#include "core/economics/producer_ledger.hpp"
#include "core/economics/stage_matching.hpp"
#include "core/economics/strategy_records.hpp"

namespace orvex::core {

enum class ExportKind {
    BudgetTopsheet,
    FullBudget,
    StrategyReport,
    InvestorPacket,
    MethodologyPlan,
    StageShortlist,
    CostOptimization
};
// Wire names: "budget-topsheet", "full-budget", "strategy-report", "investor-packet",
// "methodology-plan", "stage-shortlist", "cost-optimization".
ORVEX_DECLARE_WIRE_ENUM(ExportKind)

inline constexpr std::array<ExportKind, 7> kExportKinds = {
    ExportKind::BudgetTopsheet,  ExportKind::FullBudget,      ExportKind::StrategyReport,
    ExportKind::InvestorPacket,  ExportKind::MethodologyPlan, ExportKind::StageShortlist,
    ExportKind::CostOptimization};

// The kind's part of the file name ("Budget_Topsheet") and its extension ("csv").
std::string_view exportKindName(ExportKind kind);
std::string_view exportExtension(ExportKind kind);

// When an export is made: UTC milliseconds since the epoch, and the same instant shifted by the
// local time zone's offset (the local calendar date and clock time read from it as if UTC).
struct ExportMoment {
    std::int64_t utcMs = 0;
    std::int64_t localMs = 0;
};

// What every export reads. All pointers are set (a caller without a result has nothing to
// export); `appliedSavings` is the sum of the applied levers' savings.
struct ExportInputs {
    const Project* project = nullptr;
    const Budget* budget = nullptr;
    const MethodologyPlan* plan = nullptr;
    const std::vector<StageMatch>* stages = nullptr;
    const Strategy* strategy = nullptr;
    const ProducerLedger* ledger = nullptr;
    ProducerTotals totals;
    const CostOptimizationState* cost = nullptr;
    std::int64_t appliedSavings = 0;
    ExportMoment moment;
};

struct ExportFile {
    std::string fileName;
    std::string text;
};
#define ORVEX_FIELDS_ExportFile(F) F(fileName) F(text)
ORVEX_DECLARE_JSON(ExportFile)

// "{title}_{kind}_{YYYY-MM-DD}.{extension}": title and kind keep only ASCII letters, digits,
// "_", "-" and white space, trimmed, with runs of white space as "_"; the title is cut to 48
// characters and is "ORVEX-Studio" when nothing is left. A leading "." of the extension is
// dropped. The date is the local calendar date of `localMs`.
std::string exportFileName(std::string_view title, std::string_view kind,
                           std::string_view extension, std::int64_t localMs);

// Comma-separated rows, each ended by CR LF; a cell holding a quote, comma, CR or LF is quoted
// with inner quotes doubled; an empty row is an empty line. A cell that a spreadsheet would read
// as a formula (starting with "=", "+", "-", "@", a tab or a carriage return) gets a leading
// single quote so it reads as text; plain numbers ("-2500", "12.5") stay numbers.
std::string toCsv(const std::vector<std::vector<std::string>>& rows);

// "&" -> "&amp;", then "<", ">" and the double quote.
std::string escapeHtml(std::string_view text);

// The project title an export prints: the title, or "ORVEX-Studio" when empty.
std::string exportTitle(const Project& project);

// The applied levers: catalog alternatives whose ids are applied, in catalog order.
std::vector<const CostAlternative*> appliedLevers(const CostOptimizationState& cost);

ExportFile renderExport(ExportKind kind, const ExportInputs& in);

// The single files (the text only; renderExport adds the name).
std::string budgetTopsheetCsv(const ExportInputs& in);
std::string fullBudgetCsv(const ExportInputs& in);
std::string stageShortlistCsv(const ExportInputs& in);
std::string strategyReportText(const ExportInputs& in);
std::string methodologyPlanText(const ExportInputs& in);
std::string costOptimizationText(const ExportInputs& in);
std::string investorPacketHtml(const ExportInputs& in);

// An equity multiple with two decimals; "—" when there is none (no equity in the stack).
std::string equityMultipleText(const std::optional<double>& multiple);

// "12/14/2026, 3:04:05 PM" for milliseconds read as a clock time (en-US style).
std::string localDateTimeText(std::int64_t localMs);

}  // namespace orvex::core
