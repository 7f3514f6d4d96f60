#pragma once
// Suggested coverage per scene and the user's own shots.

#include <vector>

#include "core/analysis/records.hpp"

namespace orvex::core {

std::vector<Shot> suggestShots(const Scene& scene);

}  // namespace orvex::core
