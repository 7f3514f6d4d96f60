/*
 * Builds a project's production paperwork from its breakdown and methodology plan: one breakdown
 * sheet per scene, and header-first string tables for the shot list, one-liner and cast list.
 * paperworkCsv turns these tables, and the schedule tables built in schedule_paperwork, into CSV
 * text, while the PDF kinds are left to the host. The kind helpers give each PaperworkKind a
 * file-name part and an extension, which paperworkFileName joins with the project title and the
 * export moment. Scene plans are found by a linear scan on scene id. The builders dereference the
 * input pointers they read without checking them, so the caller must set those pointers.
 */
#include "core/exports/paperwork.hpp"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "core/analysis/labels.hpp"
#include "core/common/rounding.hpp"
#include "core/exports/schedule_paperwork.hpp"

namespace orvex::core {

namespace {

// Listed in the same order as the PaperworkKind enumerators and kPaperworkKinds.
constexpr std::array<std::string_view, 10> kPaperworkNames{
    "breakdown-sheets",    "shot-list-csv",    "shot-list-pdf",  "one-liner-csv",
    "one-liner-pdf",       "cast-list-csv",    "stripboard-pdf", "day-out-of-days-csv",
    "day-out-of-days-pdf", "shooting-days-csv"};

// Returns the first plan entry whose sceneId matches, so a duplicate entry is never seen. Returns
// null when the plan has no entry for the scene.
const ScenePlan* planOf(const MethodologyPlan& plan, const Scene& scene) {
    for (const ScenePlan& p : plan.scenes)
        if (p.sceneId == scene.id) return &p;
    return nullptr;
}

// A shot's own methodology when the plan overrides it, else the scene's.
std::string shotMethodology(const ScenePlan* plan, const Shot& shot) {
    // A scene without a plan entry leaves the shot's methodology blank. Otherwise the first
    // override that names the shot wins.
    if (!plan) return "";
    for (const ShotOverride& o : plan->shotOverrides)
        if (o.shotId == shot.id) return std::string(methodologyShortLabel(o.methodology));
    return std::string(methodologyShortLabel(effectiveMethodology(*plan)));
}

}  // namespace

ORVEX_WIRE_ENUM_FUNCTIONS(PaperworkKind, kPaperworkNames, "paperwork kind")

std::string_view paperworkKindName(PaperworkKind kind) {
    // Each CSV/PDF pair shares one name, so the two files differ only in their extension.
    switch (kind) {
        case PaperworkKind::BreakdownSheets:
            return "Breakdown_Sheets";
        case PaperworkKind::ShotListCsv:
        case PaperworkKind::ShotListPdf:
            return "Shot_List";
        case PaperworkKind::OneLinerCsv:
        case PaperworkKind::OneLinerPdf:
            return "One_Liner";
        case PaperworkKind::CastListCsv:
            return "Cast_List";
        case PaperworkKind::StripboardPdf:
            return "Stripboard";
        case PaperworkKind::DayOutOfDaysCsv:
        case PaperworkKind::DayOutOfDaysPdf:
            return "Day_Out_of_Days";
        // ShootingDaysCsv breaks out of the switch to the return below it. That return also covers
        // any value outside the enumerators.
        case PaperworkKind::ShootingDaysCsv:
            break;
    }
    return "Shooting_Days";
}

// BreakdownSheets counts as a PDF even though its name has no suffix. Every kind not listed here
// is CSV.
bool isPdfPaperwork(PaperworkKind kind) {
    return kind == PaperworkKind::BreakdownSheets || kind == PaperworkKind::ShotListPdf ||
           kind == PaperworkKind::OneLinerPdf || kind == PaperworkKind::StripboardPdf ||
           kind == PaperworkKind::DayOutOfDaysPdf;
}

std::string_view paperworkExtension(PaperworkKind kind) {
    return isPdfPaperwork(kind) ? "pdf" : "csv";
}

// For ShotListCsv the kind part is "Shot_List" and the extension is "csv". Only the project
// pointer and the moment are read.
std::string paperworkFileName(PaperworkKind kind, const PaperworkInputs& in) {
    return exportFileName(exportTitle(*in.project), paperworkKindName(kind),
                          paperworkExtension(kind), in.moment.localMs);
}

// Worked cases: 11 gives pages 1 and rest 3, so "1 3/8". 3 gives "3/8", and 16 gives "2". Zero and
// negative lengths print "0".
std::string eighthsText(int eighths) {
    if (eighths <= 0) return "0";
    const int pages = eighths / 8;
    const int rest = eighths % 8;
    if (rest == 0) return std::to_string(pages);
    const std::string fraction = std::to_string(rest) + "/8";
    return pages == 0 ? fraction : std::to_string(pages) + " " + fraction;
}

// The confidence is scaled to a percentage and rounded half up, so 0.875 prints "88%". A scene
// without a plan entry gets an em dash.
std::string sceneMethodologyText(const MethodologyPlan& plan, const Scene& scene) {
    const ScenePlan* p = planOf(plan, scene);
    if (!p) return "\u2014";
    return std::string(methodologyShortLabel(effectiveMethodology(*p))) + " \u00b7 " +
           std::to_string(roundHalfUpInt(p->confidence * 100)) + "%";
}

// Numbers follow the order of the scene's cast elements and are not sorted. A cast element with no
// same-named member adds nothing. An element that matches several members with the same name adds
// each of their numbers.
std::string castNumbersText(const Breakdown& breakdown, const Scene& scene) {
    std::string out;
    for (const SceneElement& e : scene.elements) {
        if (e.category != ElementCategory::Cast) continue;
        for (const CastMember& m : breakdown.cast) {
            if (m.name != e.name) continue;
            if (!out.empty()) out += ", ";
            out += std::to_string(m.number);
        }
    }
    return out;
}

std::vector<BreakdownSheet> breakdownSheets(const PaperworkInputs& in) {
    const Breakdown& b = *in.breakdown;
    // Name-to-number map for the sheets. emplace keeps the first member when names repeat.
    std::unordered_map<std::string, int> numbers;
    for (const CastMember& m : b.cast) numbers.emplace(m.name, m.number);
    std::vector<BreakdownSheet> sheets;
    sheets.reserve(b.scenes.size());
    for (const Scene& scene : b.scenes) {
        BreakdownSheet sheet;
        // Sheets are numbered 1, 2, … in breakdown order, whatever the scene numbers are.
        sheet.sheetNumber = static_cast<int>(sheets.size()) + 1;
        sheet.sceneNumber = scene.index;
        sheet.intExt = std::string(toString(scene.intExt));
        sheet.dayNight = std::string(toString(scene.timeOfDay));
        sheet.length = eighthsText(scene.pageEighths);
        sheet.location = scene.location;
        sheet.heading = scene.heading;
        sheet.synopsis = scene.synopsis;
        sheet.methodology = sceneMethodologyText(*in.plan, scene);
        for (const SceneElement& e : scene.elements) {
            // A new box opens whenever the category differs from the previous element's. Boxes
            // therefore group consecutive runs, and a category that comes back after another one
            // gets a second box. Each box gets a line at once, so no box is empty.
            if (sheet.boxes.empty() || sheet.boxes.back().category != e.category)
                sheet.boxes.push_back({e.category, {}});
            std::string line = e.name;
            if (e.category == ElementCategory::Cast) {
                // A cast name missing from the cast list keeps its bare name, with no number.
                if (const auto n = numbers.find(e.name); n != numbers.end())
                    line = std::to_string(n->second) + ". " + e.name;
            }
            sheet.boxes.back().lines.push_back(std::move(line));
        }
        // Cast by number, as the cast list reads.
        for (SheetBox& box : sheet.boxes) {
            if (box.category != ElementCategory::Cast) continue;
            // Sorts by the leading number that atoi reads, so "10. A" follows "2. B". Unnumbered
            // lines read as 0 and come first. stable_sort keeps their own order among themselves.
            std::stable_sort(box.lines.begin(), box.lines.end(),
                             [](const std::string& a, const std::string& b) {
                                 return std::atoi(a.c_str()) < std::atoi(b.c_str());
                             });
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

std::vector<std::vector<std::string>> shotListRows(const PaperworkInputs& in) {
    // Ten columns; every row pushed below must have ten cells so the CSV stays aligned.
    std::vector<std::vector<std::string>> rows{{"Scene", "Shot", "Size", "Technique", "Lens",
                                                "Movement", "Setup (min)", "Methodology",
                                                "Description", "VFX"}};
    int filmMinutes = 0;
    for (const Scene& scene : in.breakdown->scenes) {
        const ScenePlan* plan = planOf(*in.plan, scene);
        int sceneMinutes = 0;
        for (const Shot& shot : scene.suggestedShots) {
            // The scene subtotal sums each shot's setup minutes. filmMinutes then sums these
            // subtotals.
            sceneMinutes += shot.setupMinutes;
            // The Movement column uses the grip note when there is one, else the raw move. VFX is
            // blank for VfxNeed::None.
            rows.push_back(
                {std::to_string(scene.index), shot.code, std::string(toString(shot.size)),
                 moveLabel(shot.move), std::to_string(lensOrDefault(shot)) + "mm",
                 std::string(moveGripNote(shot.move).value_or(shot.move)),
                 std::to_string(shot.setupMinutes), shotMethodology(plan, shot), shot.description,
                 shot.vfxNeed == VfxNeed::None
                     ? ""
                     : "VFX: " + std::string(vfxNeedLabel(shot.vfxNeed))});
        }
        filmMinutes += sceneMinutes;
        // A subtotal row follows every scene, even one with no shots, which shows 0. Its label
        // sits in the Shot column and its minutes in the Setup column.
        rows.push_back({"", "Scene " + std::to_string(scene.index) + " setup total", "", "", "", "",
                        std::to_string(sceneMinutes), "", "", ""});
    }
    rows.push_back(
        {"", "Film setup total", "", "", "", "", std::to_string(filmMinutes), "", "", ""});
    return rows;
}

// One row per scene in breakdown order. A scene without a plan entry gets a blank methodology
// here, not the dash the sheets print.
std::vector<std::vector<std::string>> oneLinerRows(const PaperworkInputs& in) {
    std::vector<std::vector<std::string>> rows{
        {"Scene", "INT/EXT", "Day/Night", "Location", "Synopsis", "Length", "Cast", "Methodology"}};
    for (const Scene& scene : in.breakdown->scenes) {
        const ScenePlan* plan = planOf(*in.plan, scene);
        rows.push_back(
            {std::to_string(scene.index), std::string(toString(scene.intExt)),
             std::string(toString(scene.timeOfDay)), scene.location, scene.synopsis,
             eighthsText(scene.pageEighths), castNumbersText(*in.breakdown, scene),
             plan ? std::string(methodologyShortLabel(effectiveMethodology(*plan))) : ""});
    }
    return rows;
}

// Rows follow the breakdown's cast order, not the cast numbers.
std::vector<std::vector<std::string>> castListRows(const PaperworkInputs& in) {
    std::vector<std::vector<std::string>> rows{
        {"Number", "Name", "Tier", "Scenes", "Dialogue Lines", "First Scene"}};
    for (const CastMember& m : in.breakdown->cast)
        rows.push_back({std::to_string(m.number), m.name, m.tier, std::to_string(m.sceneCount),
                        std::to_string(m.dialogueLines), std::to_string(m.firstSceneIndex)});
    return rows;
}

// BreakdownSheets and every PDF kind return nullopt. The two schedule tables still give their
// header row when there is no schedule.
std::optional<std::string> paperworkCsv(PaperworkKind kind, const PaperworkInputs& in) {
    switch (kind) {
        case PaperworkKind::ShotListCsv:
            return toCsv(shotListRows(in));
        case PaperworkKind::OneLinerCsv:
            return toCsv(oneLinerRows(in));
        case PaperworkKind::CastListCsv:
            return toCsv(castListRows(in));
        case PaperworkKind::DayOutOfDaysCsv:
            return toCsv(dayOutOfDaysRows(in));
        case PaperworkKind::ShootingDaysCsv:
            return toCsv(shootingDayRows(in));
        default:
            return std::nullopt;
    }
}

}  // namespace orvex::core
