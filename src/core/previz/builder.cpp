/*
 * Assembles a PrevizScene from a scene, its optional plan and an optional stage. The methodology
 * and protected floor are derived from the plan once and shared by the blocking, prop, camera and
 * lighting builders, which run in turn. Props are appended after performers, and each suggested
 * shot yields one camera and one timeline entry in shot order. Cameras see the stage only when the
 * methodology is on the wall; lighting and the volume mock always receive it.
 */
#include "core/previz/builder.hpp"

#include <algorithm>
#include <optional>

#include "core/common/rounding.hpp"
#include "core/previz/blocking.hpp"
#include "core/previz/cameras.hpp"
#include "core/previz/lighting.hpp"
#include "core/previz/previz_presets.hpp"
#include "core/previz/previz_texts.hpp"
#include "core/previz/props.hpp"

namespace orvex::core {

namespace {

constexpr int kDefaultSetupMinutes = 20;
// Used as the performance area when the plan names none and the scene is not practical.
constexpr FloorSize kDefaultPerformanceFloor{5, 4};

PrevizEnvironment environmentFor(EnvironmentClass environmentClass) {
    const EnvironmentPreset preset = environmentPreset(environmentClass);
    return {environmentClass, preset.footprintM, std::string(preset.presetKey)};
}

PropExtent propExtent(const PrevizEnvironment& environment, const PrevizStage* stage) {
    // Props keep half a metre inside a stage floor but may use the whole environment footprint; a
    // 10 x 8 m stage gives 4.5 x 3.5.
    if (stage) return {stage->floorM.width / 2 - 0.5, stage->floorM.depth / 2 - 0.5};
    return {environment.footprintM.width / 2, environment.footprintM.depth / 2};
}

PrevizVolumeMock volumeMock(bool onWall, const PrevizStage* stage,
                            const std::optional<FloorSize>& protectedFloor) {
    PrevizVolumeMock mock;
    // Enabled only on the wall with a stage, though the stage's id, wall and floor are copied
    // whenever a stage is given.
    mock.enabled = onWall && stage != nullptr;
    if (stage) {
        mock.stageId = stage->id;
        mock.wall = stage->wall;
        mock.floorM = stage->floorM;
    }
    if (protectedFloor) mock.performanceAreaM = *protectedFloor;
    return mock;
}

OrNull<PrevizPerformanceArea> performanceArea(const ScenePlan* plan,
                                              std::optional<Methodology> methodology) {
    if (plan && plan->flags.performanceSpace) {
        const PerformanceSpace& space = *plan->flags.performanceSpace;
        // An empty protected note falls back to the stock note.
        const std::string_view note = space.protectedNote.empty()
                                          ? previz_text::kProtectedFloorNote
                                          : std::string_view(space.protectedNote);
        return PrevizPerformanceArea{space.minFloorM.width,
                                     space.minFloorM.depth,
                                     {0, 0},
                                     PerformanceAreaSource::Recommendation,
                                     std::string(note)};
    }
    // A missing or practical methodology gets no area at all.
    if (methodology && *methodology != Methodology::Practical) {
        return PrevizPerformanceArea{kDefaultPerformanceFloor.width,
                                     kDefaultPerformanceFloor.depth,
                                     {0, 0},
                                     PerformanceAreaSource::Default,
                                     std::string(previz_text::kDefaultFloorNote)};
    }
    return {};
}

}  // namespace

int timelineSeconds(int setupMinutes) {
    // Zero means unset. Example: 20 minutes gives 2.5, rounded half up to 3, and 40 gives 5;
    // anything under 20 still gets the 3-second floor.
    const int minutes = setupMinutes != 0 ? setupMinutes : kDefaultSetupMinutes;
    return std::max(3, roundHalfUpInt(minutes / 8.0));
}

PrevizScene buildPreviz(const Scene& scene, const ScenePlan* plan, const PrevizStage* stage) {
    const std::optional<Methodology> methodology =
        plan ? std::optional<Methodology>(effectiveMethodology(*plan)) : std::nullopt;
    const bool onWall = isOnTheWall(methodology);
    std::optional<FloorSize> protectedFloor;
    if (plan && plan->flags.performanceSpace) {
        protectedFloor = plan->flags.performanceSpace->minFloorM;
    }

    PrevizScene previz;
    previz.sceneId = scene.id;
    // The first suggested shot is active; with no shots activeShotId stays at its default.
    if (!scene.suggestedShots.empty()) previz.activeShotId = scene.suggestedShots.front().id;
    previz.environment = environmentFor(scene.environmentClass);

    // Performers come first, so pvz_actor_0 onward lead the entity list ahead of the props.
    previz.entities = placePerformers(scene, blockingMode(scene), protectedFloor);
    for (PrevizEntity& prop :
         placeProps(scene, methodology, propExtent(previz.environment, stage))) {
        previz.entities.push_back(std::move(prop));
    }

    const PrevizStage* wallStage = onWall ? stage : nullptr;
    previz.cameras.reserve(scene.suggestedShots.size());
    previz.timeline.reserve(scene.suggestedShots.size());
    for (std::size_t i = 0; i < scene.suggestedShots.size(); ++i) {
        const Shot& shot = scene.suggestedShots[i];
        previz.cameras.push_back(buildCamera(shot, i, wallStage));
        previz.timeline.push_back({shot.id, timelineSeconds(shot.setupMinutes)});
    }

    previz.lighting = buildLighting(scene, methodology, stage);
    previz.volumeMock = volumeMock(onWall, stage, protectedFloor);
    previz.performanceArea = performanceArea(plan, methodology);
    return previz;
}

}  // namespace orvex::core
