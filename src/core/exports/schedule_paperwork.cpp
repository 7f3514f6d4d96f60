/*
 * Lays out the schedule paperwork from the inputs' schedule: stripboard days with a break line and
 * one strip per scene, the day-out-of-days table and the list of shoot days. Each builder builds
 * one SceneLookup per call, which indexes scenes, day/night text, effective methodologies and cast
 * numbers by id or name. Each day's scene ids then resolve without a scan, and ids the breakdown
 * lacks are skipped. With no schedule, the builders return no days, or just the header row. The
 * breakdown and plan pointers must be set.
 */
#include "core/exports/schedule_paperwork.hpp"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "core/analysis/labels.hpp"
#include "core/common/number_text.hpp"
#include "core/schedule/schedule.hpp"

namespace orvex::core {

namespace {

// The keys are views into the breakdown's and plan's strings, so a lookup must not outlive those
// inputs. On duplicate ids or names, emplace keeps the first.
struct SceneLookup {
    std::unordered_map<std::string_view, const Scene*> scenes;
    std::unordered_map<std::string_view, Methodology> methods;
    std::unordered_map<std::string_view, int> castNumbers;
    // Day or night as the breakdown sheets print it (blank when the script does not say).
    std::unordered_map<std::string_view, std::string> dayNights;

    explicit SceneLookup(const PaperworkInputs& in) {
        // Indexed in step with the scenes, so sceneDayNights must give at least one entry per
        // scene.
        const std::vector<std::string> times = sceneDayNights(*in.breakdown);
        for (std::size_t i = 0; i < in.breakdown->scenes.size(); ++i) {
            const Scene& s = in.breakdown->scenes[i];
            scenes.emplace(s.id, &s);
            dayNights.emplace(s.id, times[i]);
        }
        // Scenes without a plan entry are left out here, and the stripboard then prints them as
        // Practical.
        for (const ScenePlan& p : in.plan->scenes)
            methods.emplace(p.sceneId, effectiveMethodology(p));
        for (const CastMember& m : in.breakdown->cast) castNumbers.emplace(m.name, m.number);
    }
    const Scene* scene(const std::string& id) const {
        const auto it = scenes.find(id);
        return it == scenes.end() ? nullptr : it->second;
    }
    // The set gives ascending numbers without repeats. Cast names missing from the cast list are
    // dropped.
    std::set<int> castOf(const Scene& scene) const {
        std::set<int> numbers;
        for (const SceneElement& e : scene.elements) {
            if (e.category != ElementCategory::Cast) continue;
            if (const auto it = castNumbers.find(e.name); it != castNumbers.end())
                numbers.insert(it->second);
        }
        return numbers;
    }
};

// The set {5, 1, 2} joins as "1, 2, 5".
std::string joined(const std::set<int>& numbers) {
    std::string out;
    for (const int n : numbers) {
        if (!out.empty()) out += ", ";
        out += std::to_string(n);
    }
    return out;
}

// The day's first part of the scene. Null means the day shoots the whole scene.
const ScenePart* partOn(const ShootDay& day, const std::string& sceneId) {
    for (const ScenePart& p : day.parts)
        if (p.sceneId == sceneId) return &p;
    return nullptr;
}

std::string partText(const ScenePart& p) {
    return "pt " + std::to_string(p.part) + "/" + std::to_string(p.of);
}

std::string kindLabel(ShootDayKind kind) {
    return kind == ShootDayKind::Wall ? "Wall" : "Practical";
}

}  // namespace

StripColour stripColourOf(const Scene& scene) {
    // INT/EXT counts as exterior. Night depends only on isNightScene.
    const bool exterior = scene.intExt == IntExt::Ext || scene.intExt == IntExt::IntExt;
    if (isNightScene(scene)) return exterior ? StripColour::ExtNight : StripColour::IntNight;
    return exterior ? StripColour::ExtDay : StripColour::IntDay;
}

std::vector<StripboardDay> stripboardDays(const PaperworkInputs& in) {
    std::vector<StripboardDay> out;
    if (!in.schedule) return out;
    const SceneLookup lookup(in);
    for (const ShootDay& day : in.schedule->days) {
        StripboardDay board;
        board.number = day.number;
        // "page" is used for 1 to 8 eighths: 5 gives "5/8 page" and 8 gives "1 page". 9 gives "1
        // 1/8 pages", and 0 gives "0 pages".
        board.breakText = "End of Day " + std::to_string(day.number) + " \u00b7 " +
                          kindLabel(day.kind) + " \u00b7 " + eighthsText(day.pageEighths) +
                          (day.pageEighths > 0 && day.pageEighths <= 8 ? " page" : " pages") +
                          " \u00b7 " + fixedOneDecimal(day.hours) + " hours";
        for (const std::string& id : day.sceneIds) {
            const Scene* scene = lookup.scene(id);
            if (!scene) continue;
            StripboardStrip strip;
            strip.sceneNumber = scene->index;
            strip.intExt = std::string(toString(scene->intExt));
            // at() cannot throw here, because dayNights got an entry for every id that scenes
            // holds, in the same loop.
            strip.dayNight = lookup.dayNights.at(id);
            strip.location = scene->location;
            const ScenePart* part = partOn(day, id);
            // A part prints only its own length, not the whole scene's.
            strip.length = eighthsText(part ? part->pageEighths : scene->pageEighths);
            if (part) strip.part = partText(*part);
            strip.cast = joined(lookup.castOf(*scene));
            const auto method = lookup.methods.find(id);
            // Falls back to Practical when the plan has no entry for the scene.
            const Methodology m =
                method == lookup.methods.end() ? Methodology::Practical : method->second;
            strip.methodology = std::string(methodologyShortLabel(m));
            strip.colour = stripColourOf(*scene);
            strip.wall = day.kind == ShootDayKind::Wall;
            board.strips.push_back(std::move(strip));
        }
        out.push_back(std::move(board));
    }
    return out;
}

// The first day's afterRest is ignored. For flags (-, false, true, true) the offsets are 0, 1, 3,
// 5: each rest before a day pushes it and every later day back by one.
std::vector<int> dateOffsetsOf(const Schedule& schedule) {
    std::vector<int> offsets;
    int rests = 0;
    for (std::size_t k = 0; k < schedule.days.size(); ++k) {
        if (k > 0 && schedule.days[k].afterRest) ++rests;
        offsets.push_back(static_cast<int>(k) + rests);
    }
    return offsets;
}

std::vector<std::vector<std::string>> dayOutOfDaysRows(const PaperworkInputs& in) {
    std::vector<std::string> header{"Number", "Name"};
    // One Day column per shoot day; none when there is no schedule.
    const std::size_t days = in.schedule ? in.schedule->days.size() : 0;
    for (std::size_t d = 1; d <= days; ++d) header.push_back("Day " + std::to_string(d));
    header.push_back("Work");
    header.push_back("Hold");
    std::vector<std::vector<std::string>> rows{std::move(header)};
    if (!in.schedule) return rows;
    for (const DayOutOfDaysRow& r : in.schedule->dayOutOfDays) {
        std::vector<std::string> row{std::to_string(r.castNumber), r.name};
        row.insert(row.end(), r.codes.begin(), r.codes.end());
        // Pads short code lists with empty cells and cuts long ones, so Work and Hold always land
        // in the last two columns.
        row.resize(2 + days);
        row.push_back(std::to_string(r.workDays));
        row.push_back(std::to_string(r.holdDays));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::vector<std::string>> shootingDayRows(const PaperworkInputs& in) {
    std::vector<std::vector<std::string>> rows{
        {"Day", "Date Offset", "Scenes", "Pages", "Cast", "Location"}};
    if (!in.schedule) return rows;
    const SceneLookup lookup(in);
    const std::vector<int> offsets = dateOffsetsOf(*in.schedule);
    for (std::size_t k = 0; k < in.schedule->days.size(); ++k) {
        const ShootDay& day = in.schedule->days[k];
        std::string scenes;
        std::set<int> cast;
        std::vector<std::string> locations;
        for (const std::string& id : day.sceneIds) {
            const Scene* scene = lookup.scene(id);
            if (!scene) continue;
            if (!scenes.empty()) scenes += ", ";
            scenes += std::to_string(scene->index);
            if (const ScenePart* part = partOn(day, id)) scenes += " " + partText(*part);
            // merge moves the numbers in, dropping repeats, so the day's cast reads ascending.
            cast.merge(lookup.castOf(*scene));
            // Keeps each location once, in first-seen order. The locations are then joined with ";
            // ".
            if (std::find(locations.begin(), locations.end(), scene->location) == locations.end())
                locations.push_back(scene->location);
        }
        std::string where;
        for (const std::string& l : locations) where += (where.empty() ? "" : "; ") + l;
        // Pages come from the day's own pageEighths, not from a sum over its strips.
        rows.push_back({std::to_string(day.number), std::to_string(offsets[k]), scenes,
                        eighthsText(day.pageEighths), joined(cast), where});
    }
    return rows;
}

}  // namespace orvex::core
