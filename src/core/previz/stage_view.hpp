#pragma once
// What the previz reads of a stage option: its id, wall, LED pitch and usable floor.

#include <string>

#include "core/analysis/records.hpp"
#include "core/previz/previz_records.hpp"

namespace orvex::core {

struct PrevizStage {
    std::string id;
    PrevizWall wall;
    double pixelPitchMm = 0;
    FloorSize floorM;
};

}  // namespace orvex::core
