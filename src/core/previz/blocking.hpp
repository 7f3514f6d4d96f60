#pragma once
// Performer blocking: how a scene moves (its blocking mode) and where each performer stands.

#include <optional>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/previz/previz_records.hpp"

namespace orvex::core {

// "action" for stunts, fights or destruction; else "movement" when the synopsis walks, climbs,
// runs... or the scene has a crowd; else "dialogue" for a talking scene of two or more; else
// "ensemble".
BlockingMode blockingMode(const Scene& scene);

// The scene's first six characters (PERFORMER A and B when it names none) as actor entities,
// placed for the mode and kept inside the protected floor (less half a metre each side) or, with
// none, inside 6 x 5 m.
std::vector<PrevizEntity> placePerformers(const Scene& scene, BlockingMode mode,
                                          const std::optional<FloorSize>& protectedFloor);

}  // namespace orvex::core
