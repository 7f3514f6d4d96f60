/*
 * Keeps a user's per-scene previz settings as value-in, value-out edits: each setter takes a
 * PrevizWorkbenchEntry by value and returns the changed copy, and applyWorkbench lays an entry
 * over a built PrevizScene. Camera tweaks are kept per shot id and merged field by field, both
 * when recorded and when applied, so a later tweak overrides only the fields it carries. Saved
 * storyboard views record the camera chosen for a shot, and applyStoryboardView turns a view back
 * into a full tweak on that shot.
 */
#include "core/previz/workbench.hpp"

#include <algorithm>

#include "core/common/number_text.hpp"
#include "core/common/time_format.hpp"
#include "core/common/utf8.hpp"
#include "core/previz/previz_presets.hpp"
#include "core/previz/previz_texts.hpp"

namespace orvex::core {

namespace {

std::string randomBase36(Random& random, int count) {
    static constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string out;
    for (int i = 0; i < count; ++i) {
        // The clamp keeps the index within the 36 digits even if next() returns 1.0 or more, or a
        // negative value.
        const int d = std::clamp(static_cast<int>(random.next() * 36.0), 0, 35);
        out += kDigits[static_cast<std::size_t>(d)];
    }
    return out;
}

// Returns the first camera for the shot, or null when no camera has that shot id.
const PrevizCamera* cameraOfShot(const PrevizScene& previz, std::string_view shotId) {
    for (const PrevizCamera& camera : previz.cameras)
        if (camera.shotId == shotId) return &camera;
    return nullptr;
}

// Falls back in order: the requested shot, then the active shot, then the first camera; null only
// when the scene has no cameras.
const PrevizCamera* viewCamera(const PrevizScene& previz,
                               const std::optional<std::string>& shotId) {
    if (shotId) {
        if (const PrevizCamera* c = cameraOfShot(previz, *shotId)) return c;
    }
    if (previz.activeShotId) {
        if (const PrevizCamera* c = cameraOfShot(previz, *previz.activeShotId)) return c;
    }
    return previz.cameras.empty() ? nullptr : &previz.cameras.front();
}

// Writes the tweak's present fields over a camera, or over an earlier tweak.
template <class Target>
void overlayTweak(Target& target, const PrevizCameraTweak& tweak) {
    if (tweak.position) target.position = *tweak.position;
    if (tweak.lookAt) target.lookAt = *tweak.lookAt;
    if (tweak.lensMm) target.lensMm = *tweak.lensMm;
    if (tweak.tStop) target.tStop = *tweak.tStop;
    if (tweak.heightPreset) target.heightPreset = *tweak.heightPreset;
}

}  // namespace

// Starts from the shared default lighting levels instead of the struct's own initialisers.
PrevizWorkbenchEntry defaultWorkbenchEntry() {
    PrevizWorkbenchEntry entry;
    entry.lighting = kDefaultLightingLevels;
    return entry;
}

// Returns a copy; a scene with no stored entry gets the defaults, which are not written into the
// workbench.
PrevizWorkbenchEntry workbenchEntryFor(const PrevizWorkbench& workbench, std::string_view sceneId) {
    const auto it = workbench.find(std::string(sceneId));
    return it != workbench.end() ? it->second : defaultWorkbenchEntry();
}

// Takes the scene by value and returns it changed, so the caller's built scene stays untouched.
PrevizScene applyWorkbench(PrevizScene previz, const PrevizWorkbenchEntry& entry) {
    previz.referenceImageUrl = entry.referenceImageUrl;
    // An absent label is stored as OrNull's empty state, so the scene writes null for it.
    previz.referenceLabel =
        entry.referenceLabel ? OrNull<std::string>(*entry.referenceLabel) : OrNull<std::string>();
    previz.lightingLevels = entry.lighting;
    for (PrevizCamera& camera : previz.cameras) {
        const auto it = entry.cameraTweaks.find(camera.shotId);
        // Tweaks whose shot has no camera are skipped, not turned into new cameras.
        if (it == entry.cameraTweaks.end()) continue;
        overlayTweak(camera, it->second);
    }
    return previz;
}

PrevizWorkbenchEntry setSceneReferenceImage(PrevizWorkbenchEntry entry,
                                            std::optional<std::string> imageUrl,
                                            std::optional<std::string> label) {
    entry.referenceImageUrl = std::move(imageUrl);
    // A missing label keeps the earlier one, while the image is always replaced, and a missing
    // image clears it.
    if (label) entry.referenceLabel = std::move(label);
    return entry;
}

PrevizWorkbenchEntry setPrevizLighting(PrevizWorkbenchEntry entry,
                                       const PrevizLightingLevels& levels) {
    entry.lighting = levels;
    return entry;
}

PrevizWorkbenchEntry tweakPrevizCamera(PrevizWorkbenchEntry entry, std::string_view shotId,
                                       const PrevizCameraTweak& tweak) {
    // operator[] creates an empty tweak for a new shot; overlaying onto it keeps fields from
    // earlier tweaks that this one does not carry.
    overlayTweak(entry.cameraTweaks[std::string(shotId)], tweak);
    return entry;
}

std::optional<PrevizWorkbenchEntry> saveStoryboardView(PrevizWorkbenchEntry entry,
                                                       const PrevizScene* current,
                                                       std::string_view sceneId,
                                                       const StoryboardViewRequest& request,
                                                       const Clock& clock, Random& random) {
    // No view is saved when there is no current scene, or when it belongs to another scene.
    if (!current || current->sceneId != sceneId) return std::nullopt;
    const PrevizCamera* camera = viewCamera(*current, request.shotId);
    if (!camera) return std::nullopt;

    // A label that is empty or trims to nothing falls back to the numbered label below.
    const std::string_view typed = request.label ? trimJs(*request.label) : std::string_view{};
    StoryboardView view;
    // Built from the clock time and five random base-36 digits.
    view.id = "sbv_" + base36Time(clock) + "_" + randomBase36(random, 5);
    view.sceneId = std::string(sceneId);
    // The number is the count of saved views plus one, so it can repeat after a view is deleted.
    view.label = !typed.empty() ? std::string(typed)
                                : std::string(previz_text::kViewLabelPrefix) +
                                      std::to_string(entry.savedViews.size() + 1) +
                                      std::string(previz_text::kViewLabelSeparator) +
                                      numberText(camera->lensMm) + "mm";
    view.shotId = camera->shotId;
    view.lensMm = camera->lensMm;
    view.tStop = camera->tStop;
    view.position = camera->position;
    view.lookAt = camera->lookAt;
    view.heightPreset = camera->heightPreset;
    view.move = camera->move;
    view.notes = request.notes.value_or("");
    view.createdAt = isoNow(clock);
    entry.savedViews.push_back(std::move(view));
    return entry;
}

PrevizWorkbenchEntry deleteStoryboardView(PrevizWorkbenchEntry entry, std::string_view viewId) {
    // Removes every view with that id; an unknown id leaves the list unchanged.
    std::erase_if(entry.savedViews, [viewId](const StoryboardView& v) { return v.id == viewId; });
    return entry;
}

AppliedStoryboardView applyStoryboardView(PrevizWorkbenchEntry entry, std::string_view viewId) {
    const auto it = std::find_if(entry.savedViews.begin(), entry.savedViews.end(),
                                 [viewId](const StoryboardView& v) { return v.id == viewId; });
    // An unknown view, or one with no shot id, gives back the entry unchanged with an empty shot.
    if (it == entry.savedViews.end() || it->shotId.empty()) return {std::move(entry), {}};
    const StoryboardView view = *it;
    // All five fields are set, so the view overwrites every adjustable field of that shot's tweak.
    PrevizCameraTweak tweak{view.position, view.lookAt, view.lensMm, view.tStop, view.heightPreset};
    entry = tweakPrevizCamera(std::move(entry), view.shotId, tweak);
    return {std::move(entry), view.shotId};
}

}  // namespace orvex::core
