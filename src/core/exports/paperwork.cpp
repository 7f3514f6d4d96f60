#include "core/exports/paperwork.hpp"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "core/analysis/elements.hpp"
#include "core/analysis/labels.hpp"
#include "core/common/case_mapping.hpp"
#include "core/common/rounding.hpp"
#include "core/common/utf8.hpp"
#include "core/exports/schedule_paperwork.hpp"

namespace orvex::core {

namespace {

constexpr std::array<std::string_view, 10> kPaperworkNames{
    "breakdown-sheets",    "shot-list-csv",    "shot-list-pdf",  "one-liner-csv",
    "one-liner-pdf",       "cast-list-csv",    "stripboard-pdf", "day-out-of-days-csv",
    "day-out-of-days-pdf", "shooting-days-csv"};

const ScenePlan* planOf(const MethodologyPlan& plan, const Scene& scene) {
    for (const ScenePlan& p : plan.scenes)
        if (p.sceneId == scene.id) return &p;
    return nullptr;
}

// A shot's own methodology when the plan overrides it, else the scene's.
std::string shotMethodology(const ScenePlan* plan, const Shot& shot) {
    if (!plan) return "";
    for (const ShotOverride& o : plan->shotOverrides)
        if (o.shotId == shot.id) return std::string(methodologyShortLabel(o.methodology));
    return std::string(methodologyShortLabel(effectiveMethodology(*plan)));
}

}  // namespace

ORVEX_WIRE_ENUM_FUNCTIONS(PaperworkKind, kPaperworkNames, "paperwork kind")

std::string_view paperworkKindName(PaperworkKind kind) {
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
        case PaperworkKind::ShootingDaysCsv:
            break;
    }
    return "Shooting_Days";
}

bool isPdfPaperwork(PaperworkKind kind) {
    return kind == PaperworkKind::BreakdownSheets || kind == PaperworkKind::ShotListPdf ||
           kind == PaperworkKind::OneLinerPdf || kind == PaperworkKind::StripboardPdf ||
           kind == PaperworkKind::DayOutOfDaysPdf;
}

std::string_view paperworkExtension(PaperworkKind kind) {
    return isPdfPaperwork(kind) ? "pdf" : "csv";
}

std::string paperworkFileName(PaperworkKind kind, const PaperworkInputs& in) {
    return exportFileName(exportTitle(*in.project), paperworkKindName(kind),
                          paperworkExtension(kind), in.moment.localMs);
}

std::string eighthsText(int eighths) {
    if (eighths <= 0) return "0";
    const int pages = eighths / 8;
    const int rest = eighths % 8;
    if (rest == 0) return std::to_string(pages);
    const std::string fraction = std::to_string(rest) + "/8";
    return pages == 0 ? fraction : std::to_string(pages) + " " + fraction;
}

std::string sceneMethodologyText(const MethodologyPlan& plan, const Scene& scene) {
    const ScenePlan* p = planOf(plan, scene);
    if (!p) return "\u2014";
    return std::string(methodologyShortLabel(effectiveMethodology(*p))) + " \u00b7 " +
           std::to_string(roundHalfUpInt(p->confidence * 100)) + "%";
}

namespace {

// Cast numbers by name in upper case, as the cast list keeps them.
std::unordered_map<std::string, int> castNumbersByName(const Breakdown& breakdown) {
    std::unordered_map<std::string, int> numbers;
    for (const CastMember& m : breakdown.cast) numbers.emplace(toUpper(trimJs(m.name)), m.number);
    return numbers;
}

std::optional<int> castNumberOf(const std::unordered_map<std::string, int>& numbers,
                                const SceneElement& e) {
    const auto n = numbers.find(toUpper(trimJs(e.name)));
    return n == numbers.end() ? std::nullopt : std::optional<int>(n->second);
}

// A time of day a printed sheet shows as it stands.
bool isDayOrNight(TimeOfDay t) {
    return t == TimeOfDay::Day || t == TimeOfDay::Night || t == TimeOfDay::Dawn ||
           t == TimeOfDay::Dusk || t == TimeOfDay::MagicHour;
}

std::optional<TimeOfDay> dayOrNightWord(std::string_view word) {
    static constexpr std::array<std::pair<std::string_view, TimeOfDay>, 10> kWords{{
        {"DAY", TimeOfDay::Day},
        {"NIGHT", TimeOfDay::Night},
        {"DAWN", TimeOfDay::Dawn},
        {"SUNRISE", TimeOfDay::Dawn},
        {"MORNING", TimeOfDay::Dawn},
        {"DUSK", TimeOfDay::Dusk},
        {"SUNSET", TimeOfDay::Dusk},
        {"EVENING", TimeOfDay::Dusk},
        {"MAGIC", TimeOfDay::MagicHour},
        {"NIGHTTIME", TimeOfDay::Night},
    }};
    for (const auto& [text, time] : kWords)
        if (word == text) return time;
    return std::nullopt;
}

// The day or night word among the heading's parts after the location ("NIGHT" of "EXT. RIVER -
// NIGHT - CONTINUOUS", "DAY" of "EXT. FOREST - DAY [LATER]").
std::optional<TimeOfDay> headingDayOrNight(std::string_view heading) {
    std::size_t at = heading.find(" - ");
    while (at != std::string_view::npos) {
        at += 3;
        const std::size_t next = heading.find(" - ", at);
        std::string part;
        for (char c : heading.substr(at, next == std::string_view::npos ? next : next - at))
            part += c == '[' || c == ']' || c == '(' || c == ')' ? ' ' : c;
        std::size_t w = 0;
        while (w < part.size()) {
            const std::size_t end = std::min(part.find(' ', w), part.size());
            if (const auto t = dayOrNightWord(std::string_view(part).substr(w, end - w))) return t;
            w = end + 1;
        }
        at = next;
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> sceneDayNights(const Breakdown& breakdown) {
    std::vector<std::string> out;
    out.reserve(breakdown.scenes.size());
    std::optional<TimeOfDay> previous;
    for (const Scene& scene : breakdown.scenes) {
        std::optional<TimeOfDay> t;
        if (isDayOrNight(scene.timeOfDay)) {
            t = scene.timeOfDay;
        } else if (const auto own = headingDayOrNight(scene.heading)) {
            t = own;
        } else if (scene.timeOfDay == TimeOfDay::Continuous ||
                   scene.timeOfDay == TimeOfDay::Later) {
            t = previous;  // the time carries on from the scene before
        }
        previous = t;
        out.push_back(t ? std::string(toString(*t)) : std::string());
    }
    return out;
}

std::string castNumbersText(const Breakdown& breakdown, const Scene& scene) {
    const auto numbers = castNumbersByName(breakdown);
    std::vector<std::pair<int, bool>> cast;  // number, heard only
    for (const SceneElement& e : scene.elements) {
        if (e.category != ElementCategory::Cast) continue;
        if (const auto n = castNumberOf(numbers, e)) cast.emplace_back(*n, isHeardOnly(e));
    }
    std::sort(cast.begin(), cast.end());
    std::string out;
    for (const auto& [number, heard] : cast) {
        if (!out.empty()) out += ", ";
        out += std::to_string(number);
        if (heard) out += " (V.O.)";
    }
    return out;
}

std::vector<BreakdownSheet> breakdownSheets(const PaperworkInputs& in) {
    const Breakdown& b = *in.breakdown;
    const auto numbers = castNumbersByName(b);
    const std::vector<std::string> dayNights = sceneDayNights(b);
    std::vector<BreakdownSheet> sheets;
    sheets.reserve(b.scenes.size());
    for (const Scene& scene : b.scenes) {
        BreakdownSheet sheet;
        sheet.sheetNumber = static_cast<int>(sheets.size()) + 1;
        sheet.sceneNumber = scene.index;
        sheet.intExt = std::string(toString(scene.intExt));
        sheet.dayNight = dayNights[sheets.size()];
        sheet.length = eighthsText(scene.pageEighths);
        sheet.location = scene.location;
        sheet.heading = scene.heading;
        sheet.synopsis = scene.synopsis;
        sheet.methodology = sceneMethodologyText(*in.plan, scene);
        std::vector<int> castOrder;  // the cast box's numbers, line by line
        for (const SceneElement& e : scene.elements) {
            if (sheet.boxes.empty() || sheet.boxes.back().category != e.category)
                sheet.boxes.push_back({e.category, {}});
            std::string line = e.name;
            if (e.category == ElementCategory::Cast) {
                const auto n = castNumberOf(numbers, e);
                line = n ? std::to_string(*n) + ". " + castLineName(e) : castLineName(e);
                castOrder.push_back(n.value_or(std::numeric_limits<int>::max()));
            }
            sheet.boxes.back().lines.push_back(std::move(line));
        }
        // Cast by number, as the cast list reads; names without a number last.
        for (SheetBox& box : sheet.boxes) {
            if (box.category != ElementCategory::Cast) continue;
            std::vector<std::size_t> order(box.lines.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return castOrder[a] < castOrder[b];
            });
            std::vector<std::string> lines;
            for (std::size_t i : order) lines.push_back(std::move(box.lines[i]));
            box.lines = std::move(lines);
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

std::vector<std::vector<std::string>> shotListRows(const PaperworkInputs& in) {
    std::vector<std::vector<std::string>> rows{{"Scene", "Shot", "Size", "Technique", "Lens",
                                                "Movement", "Setup (min)", "Methodology",
                                                "Description", "VFX"}};
    int filmMinutes = 0;
    for (const Scene& scene : in.breakdown->scenes) {
        const ScenePlan* plan = planOf(*in.plan, scene);
        int sceneMinutes = 0;
        for (const Shot& shot : scene.suggestedShots) {
            sceneMinutes += shot.setupMinutes;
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
        rows.push_back({"", "Scene " + std::to_string(scene.index) + " setup total", "", "", "", "",
                        std::to_string(sceneMinutes), "", "", ""});
    }
    rows.push_back(
        {"", "Film setup total", "", "", "", "", std::to_string(filmMinutes), "", "", ""});
    return rows;
}

std::vector<std::vector<std::string>> oneLinerRows(const PaperworkInputs& in) {
    std::vector<std::vector<std::string>> rows{
        {"Scene", "INT/EXT", "Day/Night", "Location", "Synopsis", "Length", "Cast", "Methodology"}};
    const std::vector<std::string> dayNights = sceneDayNights(*in.breakdown);
    for (const Scene& scene : in.breakdown->scenes) {
        const ScenePlan* plan = planOf(*in.plan, scene);
        rows.push_back(
            {std::to_string(scene.index), std::string(toString(scene.intExt)),
             dayNights[rows.size() - 1], scene.location, scene.synopsis,
             eighthsText(scene.pageEighths), castNumbersText(*in.breakdown, scene),
             plan ? std::string(methodologyShortLabel(effectiveMethodology(*plan))) : ""});
    }
    return rows;
}

std::vector<std::vector<std::string>> castListRows(const PaperworkInputs& in) {
    std::vector<std::vector<std::string>> rows{
        {"Number", "Name", "Tier", "Scenes", "Dialogue Lines", "First Scene"}};
    for (const CastMember& m : in.breakdown->cast)
        rows.push_back({std::to_string(m.number), m.name, m.tier, std::to_string(m.sceneCount),
                        std::to_string(m.dialogueLines), std::to_string(m.firstSceneIndex)});
    return rows;
}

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
