#pragma once
// Texts that pages and reports show for record values.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/records.hpp"

namespace orvex::core {

// Known region codes get their label ("uk" -> "United Kingdom"); any other code shows with
// hyphens as spaces and each word capitalised ("south-africa" -> "South Africa").
std::string regionLabel(std::string_view code);

// A genre key with hyphens as spaces and each word capitalised ("sci-fi" -> "Sci Fi").
std::string genreLabel(std::string_view key);

// "Drama / Thriller, Crime"; just "Drama" without sub-genres.
std::string genreLine(std::string_view genre, const std::vector<std::string>& subGenres);

// "NIGHT EXTERIOR": the code with each underscore as a space.
std::string flagLabel(FlagCode flag);
// The flag as documents write it in running text: "Night exterior", "Practical FX".
std::string_view flagDisplayLabel(FlagCode flag);

// A union agreement's name: "sag-modified-lb" -> "SAG-AFTRA Modified Low Budget"; an unknown
// code shows with hyphens as spaces and each word capitalised.
std::string unionStatusLabel(std::string_view code);

std::string_view methodologyShortLabel(Methodology m);
std::string_view methodologyLongLabel(Methodology m);
std::string_view methodologyDescription(Methodology m);
std::string_view methodologyColour(Methodology m);
// Badge tooltip: the description, plus " (manually overridden)" for a user override.
std::string methodologyTooltip(Methodology m, bool overridden);

// Camera moves in picker order.
inline constexpr std::array<std::string_view, 11> kCameraMoves{
    "static", "pan-tilt", "zoom",  "handheld", "dolly",      "steadicam",
    "gimbal", "jib",      "crane", "drone",    "vehicle-rig"};
// The move's label; an unknown move shows as the value itself.
std::string moveLabel(std::string_view move);
// Setup minutes and grip note of a known move; nothing for an unknown one.
std::optional<int> moveSetupMinutes(std::string_view move);
std::optional<std::string_view> moveGripNote(std::string_view move);

std::string_view complexityLabel(ShotComplexity c);
double complexityFriction(ShotComplexity c);
std::string_view vfxNeedLabel(VfxNeed v);
std::string_view lightingPresetLabel(LightingPreset p);
std::string_view environmentLabel(EnvironmentClass c);

// "98-minute Feature".
std::string projectFormatLine(int targetRuntimeMin, std::string_view format);

}  // namespace orvex::core
