#pragma once
// One previz camera per shot: lens, stop, focus, height and move path derived from the shot,
// with frustum and depth-of-field warnings against the stage wall.

#include <cstddef>
#include <string>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/previz/previz_records.hpp"
#include "core/previz/stage_view.hpp"

namespace orvex::core {

// Camera distance from the set centre by shot size (also the focus distance).
double cameraDistanceM(ShotSize size);
// Camera height by move.
double cameraHeightM(std::string_view move);

// The camera of the shot at `position` (from 0). The wall is checked only when `wallStage` is
// given (the scene is on the wall and a stage is chosen).
PrevizCamera buildCamera(const Shot& shot, std::size_t position, const PrevizStage* wallStage);

// Frustum and depth-of-field warnings for a camera against the stage's wall.
std::vector<std::string> wallWarnings(const PrevizCamera& camera, const PrevizStage& stage);

}  // namespace orvex::core
