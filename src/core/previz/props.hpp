#pragma once
// Props that carry a scene's safety and methodology advice onto the blockout.

#include <optional>
#include <vector>

#include "core/analysis/records.hpp"
#include "core/previz/previz_records.hpp"

namespace orvex::core {

// Half the usable floor: with a stage, half its floor less half a metre; else half the
// environment footprint.
struct PropExtent {
    double hx = 0;
    double hz = 0;
};

// Up to four prop entities ("pvz_prop_0"...), chosen in a fixed order of candidates: fire,
// wet zone (on the wall), crash pads, practical foreground, vehicle shell, crowd eyeline stands,
// night practical, and hero furniture when fewer than two came before it. methodology is the
// scene's effective methodology, none without a plan.
std::vector<PrevizEntity> placeProps(const Scene& scene, std::optional<Methodology> methodology,
                                     PropExtent extent);

// VOLUME or HYBRID: the scene is shot against the wall.
bool isOnTheWall(std::optional<Methodology> methodology);

}  // namespace orvex::core
