/*
 * Registers commands that return the display texts for analysis codes. analysisLabels builds every
 * picker table into one JSON object, afresh on each call. codeLabelList covers enums whose labels
 * come from a single function. The other tables are built inline because they carry extra fields
 * or use the code as its own label.
 */
#include "bridge/analysis/label_commands.hpp"

#include <string>
#include <vector>

#include "core/analysis/labels.hpp"
#include "core/analysis/records.hpp"
#include "core/analysis/shots.hpp"

namespace orvex::bridge {
namespace {

using core::Json;

// Pairs each name with the label of the enum value at the same position, so it relies on namesOf
// listing names in the order of the enum's values from zero. For names {"a","b"} it yields
// [{"value":"a","label":label(E(0))},{"value":"b","label":label(E(1))}].
template <class E>
Json codeLabelList(std::string_view (*label)(E)) {
    Json list = Json::array();
    const auto names = core::namesOf(E{});
    for (std::size_t i = 0; i < names.size(); ++i) {
        list.push_back({{"value", names[i]}, {"label", label(static_cast<E>(i))}});
    }
    return list;
}

// Every label table the pages show, in picker order, so the interface never writes its own.
Json analysisLabels() {
    Json methodologies = Json::array();
    for (const core::Methodology m : core::kMethodologyDisplayOrder) {
        methodologies.push_back({{"value", core::toString(m)},
                                 {"short", core::methodologyShortLabel(m)},
                                 {"long", core::methodologyLongLabel(m)},
                                 {"description", core::methodologyDescription(m)},
                                 {"colour", core::methodologyColour(m)}});
    }
    Json moves = Json::array();
    for (const auto move : core::kCameraMoves) {
        // A move with no setup time reports 0 minutes rather than null, so the picker always gets
        // a number.
        moves.push_back({{"value", move},
                         {"label", core::moveLabel(move)},
                         {"setupMinutes", core::moveSetupMinutes(move).value_or(0)}});
    }
    Json sizes = Json::array();
    // Shot sizes have no separate label function, so the code text is shown as its own label.
    for (const auto size : core::namesOf(core::ShotSize{}))
        sizes.push_back({{"value", size}, {"label", size}});
    Json flags = Json::array();
    const auto flagNames = core::namesOf(core::FlagCode{});
    // The same index-to-enum rule as codeLabelList applies: the name at position i is labelled
    // with the flag whose value is i.
    for (std::size_t i = 0; i < flagNames.size(); ++i) {
        flags.push_back(
            {{"value", flagNames[i]}, {"label", core::flagLabel(static_cast<core::FlagCode>(i))}});
    }
    return {{"methodologies", methodologies},
            {"environmentClasses", codeLabelList<core::EnvironmentClass>(core::environmentLabel)},
            {"cameraMoves", moves},
            {"shotSizes", sizes},
            {"complexities", codeLabelList<core::ShotComplexity>(core::complexityLabel)},
            {"vfxNeeds", codeLabelList<core::VfxNeed>(core::vfxNeedLabel)},
            {"lightingPresets", codeLabelList<core::LightingPreset>(core::lightingPresetLabel)},
            {"flags", flags}};
}

}  // namespace

void registerLabelCommands(CommandTable& table) {
    table.add(
        "analysis_genre_label", [](const std::string& genre) { return core::genreLabel(genre); },
        required<std::string>("genre"));
    table.add("analysis_labels", [] { return analysisLabels(); });
    table.add(
        "analysis_shot_summaries",
        [](const std::vector<core::Shot>& shots) {
            // Summaries keep the order of the shots, and an empty list gives an empty array. A
            // shot that fails to decode fails the whole call before this code runs.
            std::vector<std::string> lines;
            lines.reserve(shots.size());
            for (const core::Shot& shot : shots) lines.push_back(core::shotSummary(shot));
            return lines;
        },
        required<std::vector<core::Shot>>("shots"));
}

}  // namespace orvex::bridge
