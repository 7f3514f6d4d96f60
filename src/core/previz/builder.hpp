#pragma once
// The previz scene builder: one scene, its plan and a stage become a PrevizScene.

#include "core/analysis/records.hpp"
#include "core/previz/previz_records.hpp"
#include "core/previz/stage_view.hpp"

namespace orvex::core {

// Builds the blockout of `scene`. `plan` is the scene's plan (none: no methodology, so nothing is
// treated as on the wall); `stage` is the stage the wall is mocked on, or none. `projectId`,
// the reference image and the light levels are left for the caller to fill.
PrevizScene buildPreviz(const Scene& scene, const ScenePlan* plan, const PrevizStage* stage);

// Seconds a shot holds on the timeline: max(3, round(setup minutes / 8)), 20 minutes when unset.
int timelineSeconds(int setupMinutes);

}  // namespace orvex::core
