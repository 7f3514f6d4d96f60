#pragma once
// The project settings the producer can change, with the values and ranges she may choose and the
// labels pages show for them.

#include <stdexcept>
#include <string>
#include <vector>

#include "core/analysis/records.hpp"

namespace orvex::core {

// The region codes that have a label of their own, in display order (defined beside the labels).
std::vector<std::string> knownRegionCodes();

// The choices and ranges: {"genres": [{value, label}], "formats", "regions", "castTiers",
// "unionStatuses", and per number {"min", "max", "step"} under "targetRuntimeMin",
// "budgetCeiling", "virtualAppetite" and "contingencyPct"}.
Json projectSettingsOptions();

// The project's settings in the form setProjectSettings takes.
Json projectSettings(const Project& project);

// A copy of the project with the given settings (any subset of the keys of projectSettings).
// Throws std::invalid_argument naming the setting and its allowed values for a value that is out
// of range, of the wrong kind, or for an unknown key.
Project withProjectSettings(const Project& project, const Json& settings);

}  // namespace orvex::core
