/*
 * Copies a stage option's id, wall size, curve, ceiling-panel flag, LED pixel pitch and floor size
 * into the previz's stage view.
 */
#include "core/previz/stage_view.hpp"

namespace orvex::core {

PrevizStage previzStageOf(const StageOption& option) {
    const StageWall& w = option.wall;
    return {option.id,
            {w.widthM, w.heightM, w.curveDeg, w.ceilingPanel},
            w.pixelPitchMm,
            option.floorM};
}

}  // namespace orvex::core
