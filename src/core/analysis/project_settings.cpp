/*
 * Validates and applies the project settings a producer may edit, and publishes the allowed
 * choices and numeric ranges with their display labels. The same fixed tables of choices and
 * ranges feed both sides: projectSettingsOptions turns them into the options JSON, and
 * withProjectSettings checks each incoming key against them through choiceText, genreList and
 * number before writing it into a copy of the project. projectSettings reads the current values
 * back under the same keys, so its output can be passed straight to withProjectSettings. Every
 * rejection goes through refuse, which throws std::invalid_argument.
 */
#include "core/analysis/project_settings.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "core/analysis/labels.hpp"

namespace orvex::core {

namespace {

// A wire value, which is what the project stores, paired with the label pages show for it.
struct Choice {
    std::string_view value;
    std::string_view label;
};

// Genres are bare values; their labels come from genreLabel when the options are built.
constexpr std::array<std::string_view, 10> kGenres{"drama",    "documentary", "comedy", "horror",
                                                   "thriller", "period",      "crime",  "scifi",
                                                   "fantasy",  "action"};
constexpr std::array<Choice, 4> kFormats{{{"feature", "Feature"},
                                          {"short", "Short"},
                                          {"series-pilot", "Series pilot"},
                                          {"limited-series", "Limited series"}}};
constexpr std::array<Choice, 4> kCastTiers{{{"micro", "Micro"},
                                            {"indie", "Indie"},
                                            {"name-lead", "Name lead"},
                                            {"ensemble-names", "Ensemble names"}}};
constexpr std::array<Choice, 5> kUnionStatuses{
    {{"non-union", "Non-union"},
     {"sag-ultra-low", "SAG-AFTRA Ultra Low Budget"},
     {"sag-modified-lb", "SAG-AFTRA Modified Low Budget"},
     {"sag-low-budget", "SAG-AFTRA Low Budget"},
     {"sag-basic", "SAG-AFTRA Basic"}}};

// The key names the range in the options JSON, the label names the setting in error messages, and
// min and max are both inclusive.
struct Range {
    std::string_view key;
    std::string_view label;
    double min;
    double max;
    double step;
};
constexpr Range kRuntime{"targetRuntimeMin", "Runtime (minutes)", 5, 300, 1};
constexpr Range kCeiling{"budgetCeiling", "Budget ceiling", 50'000, 500'000'000, 1};
constexpr Range kAppetite{"virtualAppetite", "VP appetite", 0, 100, 1};
// Half-percent steps: 10.5 passes, but 10.25 gives 20.5 steps and is refused.
constexpr Range kContingency{"contingencyPct", "Contingency (%)", 0, 30, 0.5};

// Accepts only tables of Choice, because each element is bound as a Choice.
Json choiceList(const auto& choices) {
    Json list = Json::array();
    for (const Choice& c : choices) list.push_back({{"value", c.value}, {"label", c.label}});
    return list;
}

Json rangeJson(const Range& r) {
    return {{"label", r.label}, {"min", r.min}, {"max", r.max}, {"step", r.step}};
}

// Builds messages such as "Format must be one of the offered choices."
[[noreturn]] void refuse(std::string_view setting, std::string_view allowed) {
    throw std::invalid_argument(std::string(setting) + " must be " + std::string(allowed) + ".");
}

// Serves both Choice tables, compared by value, and plain string lists such as kGenres and the
// region codes; matching is exact.
bool isChoice(const auto& choices, std::string_view value) {
    return std::any_of(std::begin(choices), std::end(choices), [&](const auto& c) {
        if constexpr (std::is_same_v<std::decay_t<decltype(c)>, Choice>)
            return c.value == value;
        else
            return c == value;
    });
}

std::string choiceText(const Json& value, const auto& choices, std::string_view setting) {
    if (!value.is_string() || !isChoice(choices, value.get<std::string>()))
        refuse(setting, "one of the offered choices");
    return value.get<std::string>();
}

// The limits in the message are cut to whole numbers, so contingency reads "from 0 to 30". The
// step test allows 1e-9 of rounding error: a runtime of 98.5 gives 98.5 steps, which is 0.5 from a
// whole step, so it is refused.
double number(const Json& value, const Range& r) {
    const std::string allowed = "a number from " + std::to_string(static_cast<long long>(r.min)) +
                                " to " + std::to_string(static_cast<long long>(r.max));
    if (!value.is_number()) refuse(r.label, allowed);
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < r.min || v > r.max) refuse(r.label, allowed);
    const double steps = v / r.step;
    if (std::abs(steps - std::round(steps)) > 1e-9)
        refuse(r.label, allowed + " in steps of the range");
    return v;
}

// Rejects the whole list on the first bad entry and drops repeats while keeping first positions,
// so [horror, comedy, horror] becomes [horror, comedy]. An empty list is accepted.
std::vector<std::string> genreList(const Json& value, std::string_view setting) {
    if (!value.is_array()) refuse(setting, "a list of the offered genres");
    std::vector<std::string> out;
    for (const Json& item : value) {
        const std::string genre = choiceText(item, kGenres, setting);
        if (std::find(out.begin(), out.end(), genre) == out.end()) out.push_back(genre);
    }
    return out;
}

}  // namespace

// Json is ordered, so the keys appear in the order written here.
Json projectSettingsOptions() {
    Json genres = Json::array();
    for (const std::string_view g : kGenres)
        genres.push_back({{"value", g}, {"label", genreLabel(g)}});
    Json regions = Json::array();
    for (const std::string& code : knownRegionCodes())
        regions.push_back({{"value", code}, {"label", regionLabel(code)}});
    return {{"genres", std::move(genres)},
            {"formats", choiceList(kFormats)},
            {"regions", std::move(regions)},
            {"castTiers", choiceList(kCastTiers)},
            {"unionStatuses", choiceList(kUnionStatuses)},
            {std::string(kRuntime.key), rangeJson(kRuntime)},
            {std::string(kCeiling.key), rangeJson(kCeiling)},
            {std::string(kAppetite.key), rangeJson(kAppetite)},
            {std::string(kContingency.key), rangeJson(kContingency)}};
}

// castTier is written through its enum's wire name, which matches the kCastTiers values, so this
// output reads back through withProjectSettings.
Json projectSettings(const Project& p) {
    return {{"genre", p.genre},
            {"subGenres", p.subGenres},
            {"format", p.format},
            {"targetRuntimeMin", p.targetRuntimeMin},
            {"homeRegion", p.homeRegion},
            {"acceptableStageRegions", p.acceptableStageRegions},
            {"castTier", p.preferences.castTier},
            {"unionStatus", p.preferences.unionStatus},
            {"virtualAppetite", p.preferences.virtualAppetite},
            {"budgetCeiling", p.budgetCeiling},
            {"contingencyPct", p.preferences.contingencyPct}};
}

Project withProjectSettings(const Project& project, const Json& settings) {
    if (!settings.is_object()) throw std::invalid_argument("The settings must be an object.");
    // Changes go to a copy, so a throw on any key leaves the caller's project untouched, and an
    // empty object returns an unchanged copy.
    Project p = project;
    const std::vector<std::string> regions = knownRegionCodes();
    for (const auto& [key, value] : settings.items()) {
        if (key == "genre") {
            p.genre = choiceText(value, kGenres, "Genre");
        } else if (key == "subGenres") {
            p.subGenres = genreList(value, "Sub-genres");
        } else if (key == "format") {
            p.format = choiceText(value, kFormats, "Format");
        } else if (key == "targetRuntimeMin") {
            // The range step is 1, so the value is whole and the cast drops nothing.
            p.targetRuntimeMin = static_cast<int>(number(value, kRuntime));
        } else if (key == "homeRegion") {
            // Checked against the known regions only, not against the stage regions.
            p.homeRegion = choiceText(value, regions, "Home region");
        } else if (key == "acceptableStageRegions") {
            // Unlike sub-genres, an empty list is refused; repeats are dropped.
            if (!value.is_array() || value.empty())
                refuse("Stage regions", "a list of one or more offered regions");
            std::vector<std::string> list;
            for (const Json& item : value) {
                std::string code = choiceText(item, regions, "Stage regions");
                if (std::find(list.begin(), list.end(), code) == list.end())
                    list.push_back(std::move(code));
            }
            p.acceptableStageRegions = std::move(list);
        } else if (key == "castTier") {
            // The validated text becomes a CastTier through its JSON reader, which accepts it
            // because the choice values equal the enum's wire names.
            p.preferences.castTier =
                Json(choiceText(value, kCastTiers, "Cast tier")).get<CastTier>();
        } else if (key == "unionStatus") {
            p.preferences.unionStatus = choiceText(value, kUnionStatuses, "Union status");
        } else if (key == "virtualAppetite") {
            p.preferences.virtualAppetite = static_cast<int>(number(value, kAppetite));
        } else if (key == "budgetCeiling") {
            p.budgetCeiling = static_cast<std::int64_t>(number(value, kCeiling));
        } else if (key == "contingencyPct") {
            p.preferences.contingencyPct = number(value, kContingency);
        } else {
            throw std::invalid_argument("\"" + key + "\" is not a project setting.");
        }
    }
    return p;
}

}  // namespace orvex::core
