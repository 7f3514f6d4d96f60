// Placeholder seam: filled in by the shot suggestion work.
#include "core/analysis/shots.hpp"

namespace orvex::core {

std::vector<Shot> suggestShots(const Scene&) { return {}; }

}  // namespace orvex::core
