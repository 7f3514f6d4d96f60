#pragma once
// Production paperwork of a project: one breakdown sheet per scene, the shot list, the one-liner,
// the numbered cast list and the shooting schedule's stripboard, day-out-of-days and shoot days.
// The CSV files are laid out here; the PDFs are drawn by the host from the sheets and rows built
// here. Pure: the moment of export is passed in.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/common/enum_json.hpp"
#include "core/exports/export_formats.hpp"

namespace orvex::core {

enum class PaperworkKind {
    BreakdownSheets,
    ShotListCsv,
    ShotListPdf,
    OneLinerCsv,
    OneLinerPdf,
    CastListCsv,
    StripboardPdf,
    DayOutOfDaysCsv,
    DayOutOfDaysPdf,
    ShootingDaysCsv
};
// Wire names: "breakdown-sheets", "shot-list-csv", "shot-list-pdf", "one-liner-csv",
// "one-liner-pdf", "cast-list-csv", "stripboard-pdf", "day-out-of-days-csv",
// "day-out-of-days-pdf", "shooting-days-csv".
ORVEX_DECLARE_WIRE_ENUM(PaperworkKind)

inline constexpr std::array<PaperworkKind, 10> kPaperworkKinds = {
    PaperworkKind::BreakdownSheets, PaperworkKind::ShotListCsv,     PaperworkKind::ShotListPdf,
    PaperworkKind::OneLinerCsv,     PaperworkKind::OneLinerPdf,     PaperworkKind::CastListCsv,
    PaperworkKind::StripboardPdf,   PaperworkKind::DayOutOfDaysCsv, PaperworkKind::DayOutOfDaysPdf,
    PaperworkKind::ShootingDaysCsv};

// "Breakdown_Sheets", "Shot_List", "One_Liner", "Cast_List", "Stripboard", "Day_Out_of_Days",
// "Shooting_Days"; "pdf" or "csv".
std::string_view paperworkKindName(PaperworkKind kind);
std::string_view paperworkExtension(PaperworkKind kind);
bool isPdfPaperwork(PaperworkKind kind);

struct Schedule;

// What the paperwork reads; all pointers are set but the schedule's, which is absent when the
// project has no schedule (its paperwork then lists no days).
struct PaperworkInputs {
    const Project* project = nullptr;
    const Breakdown* breakdown = nullptr;
    const MethodologyPlan* plan = nullptr;
    ExportMoment moment;
    const Schedule* schedule = nullptr;
};

// "{title}_{kind}_{YYYY-MM-DD}.{extension}", as every export is named.
std::string paperworkFileName(PaperworkKind kind, const PaperworkInputs& in);

// A length in eighths as a printed script gives it: "3/8", "1", "1 3/8".
std::string eighthsText(int eighths);

// The scene's methodology ("Volume · 82%"): the effective methodology's short label and the
// plan's confidence; "—" when the plan has no entry for the scene.
std::string sceneMethodologyText(const MethodologyPlan& plan, const Scene& scene);

// The scene's cast numbers in order ("1, 2, 5"), from the breakdown's cast list.
std::string castNumbersText(const Breakdown& breakdown, const Scene& scene);

// One box of a breakdown sheet: a non-empty category and its lines ("1. MIRA" for cast).
struct SheetBox {
    ElementCategory category = ElementCategory::Cast;
    std::vector<std::string> lines;
};
struct BreakdownSheet {
    int sheetNumber = 0;
    int sceneNumber = 0;
    std::string intExt;
    std::string dayNight;
    std::string length;  // eighthsText
    std::string location;
    std::string heading;
    std::string synopsis;
    std::string methodology;  // sceneMethodologyText
    std::vector<SheetBox> boxes;
};
std::vector<BreakdownSheet> breakdownSheets(const PaperworkInputs& in);

// Rows of the shot list and the one-liner, shared by their CSV and PDF forms (first row the
// header).
std::vector<std::vector<std::string>> shotListRows(const PaperworkInputs& in);
std::vector<std::vector<std::string>> oneLinerRows(const PaperworkInputs& in);
std::vector<std::vector<std::string>> castListRows(const PaperworkInputs& in);

// The CSV files (text only); nothing for a PDF kind.
std::optional<std::string> paperworkCsv(PaperworkKind kind, const PaperworkInputs& in);

}  // namespace orvex::core
