#pragma once
// The per-scene previz workbench: reference image, light levels, camera tweaks and saved
// storyboard views, and how they lay over a freshly built previz. Every operation returns a new
// entry; the caller stores it under the scene's id.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/clock.hpp"
#include "core/previz/previz_records.hpp"

namespace orvex::core {

using PrevizWorkbench = std::map<std::string, PrevizWorkbenchEntry>;  // by scene id

// No image, default light levels, no tweaks, no views.
PrevizWorkbenchEntry defaultWorkbenchEntry();

// The scene's entry, or the default entry when the scene has none.
PrevizWorkbenchEntry workbenchEntryFor(const PrevizWorkbench& workbench, std::string_view sceneId);

// Lays the entry over a built previz: reference image and label (null when absent), light
// levels, and each camera tweak merged over its shot's camera. Warnings are left as built.
PrevizScene applyWorkbench(PrevizScene previz, const PrevizWorkbenchEntry& entry);

// Sets the image (none clears it); the label is replaced only when one is given.
PrevizWorkbenchEntry setSceneReferenceImage(PrevizWorkbenchEntry entry,
                                            std::optional<std::string> imageUrl,
                                            std::optional<std::string> label = std::nullopt);

PrevizWorkbenchEntry setPrevizLighting(PrevizWorkbenchEntry entry,
                                       const PrevizLightingLevels& levels);

// Merges the given fields into the shot's tweak.
PrevizWorkbenchEntry tweakPrevizCamera(PrevizWorkbenchEntry entry, std::string_view shotId,
                                       const PrevizCameraTweak& tweak);

struct StoryboardViewRequest {
    std::optional<std::string> label;
    std::optional<std::string> notes;
    std::optional<std::string> shotId;  // the shot shown as active
};

// Appends a view of a camera of `current`: the requested shot's, else the record's active
// shot's, else the first. Nothing (std::nullopt) when `current` is not of `sceneId` or has no
// camera. Unlabelled views are called "View {n} · {lens}mm".
std::optional<PrevizWorkbenchEntry> saveStoryboardView(PrevizWorkbenchEntry entry,
                                                       const PrevizScene* current,
                                                       std::string_view sceneId,
                                                       const StoryboardViewRequest& request,
                                                       const Clock& clock, Random& random);

PrevizWorkbenchEntry deleteStoryboardView(PrevizWorkbenchEntry entry, std::string_view viewId);

struct AppliedStoryboardView {
    PrevizWorkbenchEntry entry;
    std::optional<std::string> activeShotId;  // the shot to make active; none when not applied
};

// Tweaks the view's shot camera to the view's position, look-at point, lens, stop and height
// preset; that shot becomes the active one. Unknown views and views without a shot change
// nothing.
AppliedStoryboardView applyStoryboardView(PrevizWorkbenchEntry entry, std::string_view viewId);

}  // namespace orvex::core
