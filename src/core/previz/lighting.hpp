#pragma once
// The four-light setup of a previz scene and how it plays with the wall.

#include <optional>

#include "core/analysis/records.hpp"
#include "core/previz/previz_records.hpp"
#include "core/previz/stage_view.hpp"

namespace orvex::core {

// Key, fill, back and ambient with colour temperatures from the time of day, trimmed for the
// wall when the scene is on it (VOLUME or HYBRID), then adjusted by the first shot's lighting
// preset. `stage` is the chosen stage (its ceiling panels supply top ambience), or none.
PrevizLighting buildLighting(const Scene& scene, std::optional<Methodology> methodology,
                             const PrevizStage* stage);

}  // namespace orvex::core
