// The project store: the previz of the selected scene and the per-scene workbench laid over it.
#include <algorithm>

#include "core/previz/builder.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {

namespace {

// Returns a pointer to the first element of `range` that satisfies `pred`, or nullptr when none
// does. The pointer type comes from dereferencing the range's iterator, so a const range gives a
// const pointer.
template <class Range, class Pred>
auto findIn(const Range& range, Pred pred) -> decltype(&*range.begin()) {
    const auto it = std::find_if(range.begin(), range.end(), pred);
    return it == range.end() ? nullptr : &*it;
}

// True when any camera in the previz is tied to `shotId`. It decides whether a shot can stay or
// become active.
bool hasCamera(const core::PrevizScene& previz, const std::string& shotId) {
    return std::any_of(previz.cameras.begin(), previz.cameras.end(),
                       [&](const core::PrevizCamera& camera) { return camera.shotId == shotId; });
}

}  // namespace

// Rebuilds inside a single update and passes the state from before the update, so the shot that
// was active can be carried over.
void ProjectStore::refreshPreviz() {
    update([&](ProjectState& s) { refreshPrevizIn(s, &state_); });
}

// `previous` is the state before the change and supplies only the previously active shot. A scene
// is found only when both a result and a selected scene id exist and the id names a breakdown
// scene; otherwise the previz is cleared.
void ProjectStore::refreshPrevizIn(ProjectState& s, const ProjectState* previous) {
    const PipelineResult* result = s.result.get();
    const core::Scene* scene =
        result && s.selectedSceneId
            ? findIn(result->breakdown->scenes,
                     [&](const core::Scene& sc) { return sc.id == *s.selectedSceneId; })
            : nullptr;
    if (!scene) {
        s.previz.reset();
        return;
    }
    // The scene may have no plan; buildPreviz then receives a null plan.
    const core::ScenePlan* plan = findIn(
        result->plan->scenes, [&](const core::ScenePlan& p) { return p.sceneId == scene->id; });
    // The chosen stage, else the first that qualifies, else none.
    const core::StageMatch* match =
        s.selectedStageId
            ? findIn(*result->stages,
                     [&](const core::StageMatch& m) { return m.option.id == *s.selectedStageId; })
            : nullptr;
    // Reached when no stage is selected or the selected id matches no stage. The fallback is the
    // first stage not disqualified, and null when every stage is.
    if (!match)
        match = findIn(*result->stages, [](const core::StageMatch& m) { return !m.disqualified; });

    // The built previz is overlaid with the workbench entry stored for this scene, so those edits
    // are reapplied on every rebuild.
    core::PrevizScene previz = core::buildPreviz(*scene, plan, match ? &match->option : nullptr);
    previz.projectId = s.project.id;
    previz = core::applyWorkbench(std::move(previz),
                                  core::workbenchEntryFor(s.previzWorkbench, scene->id));
    // The shot the user was looking at stays active while it still has a camera.
    if (previous && previous->previz && previous->previz->sceneId == scene->id &&
        previous->previz->activeShotId && hasCamera(previz, *previous->previz->activeShotId))
        previz.activeShotId = previous->previz->activeShotId;
    // The record is a pointer to const, so each rebuild makes a new record instead of changing the
    // one that other states may share.
    s.previz = std::make_shared<const PrevizRecord>(std::move(previz));
}

// Replaces the scene's entry with `change` applied to the current one, marks the project dirty
// and, when `refresh` is set, rebuilds the previz, all in one update.
void ProjectStore::editWorkbench(
    const std::string& sceneId,
    const std::function<core::PrevizWorkbenchEntry(core::PrevizWorkbenchEntry)>& change,
    bool refresh) {
    update([&](ProjectState& s) {
        s.previzWorkbench[sceneId] = change(core::workbenchEntryFor(s.previzWorkbench, sceneId));
        markDirty(s);
        // state_ is still the state from before this update, so the active shot is taken from
        // there.
        if (refresh) refreshPrevizIn(s, &state_);
    });
}

// A reference image changes what the previz shows, so the previz is rebuilt.
void ProjectStore::setSceneReferenceImage(const std::string& sceneId,
                                          std::optional<std::string> imageUrl,
                                          std::optional<std::string> label) {
    editWorkbench(
        sceneId,
        [&](core::PrevizWorkbenchEntry entry) {
            return core::setSceneReferenceImage(std::move(entry), imageUrl, label);
        },
        true);
}

// New lighting levels change the built previz, so it is refreshed.
void ProjectStore::setPrevizLighting(const std::string& sceneId,
                                     const core::PrevizLightingLevels& levels) {
    editWorkbench(
        sceneId,
        [&](core::PrevizWorkbenchEntry entry) {
            return core::setPrevizLighting(std::move(entry), levels);
        },
        true);
}

// A camera tweak is applied to the entry and the previz is rebuilt so the tweak shows at once.
void ProjectStore::tweakPrevizCamera(const std::string& sceneId, const std::string& shotId,
                                     const core::PrevizCameraTweak& tweak) {
    editWorkbench(
        sceneId,
        [&](core::PrevizWorkbenchEntry entry) {
            return core::tweakPrevizCamera(std::move(entry), shotId, tweak);
        },
        true);
}

// The new entry is computed outside the update from the current previz, clock and random source.
// When saveStoryboardView yields nothing, nothing is stored; otherwise the entry is swapped in
// with refresh off, so the previz stays as built.
void ProjectStore::saveStoryboardView(const std::string& sceneId,
                                      const core::StoryboardViewRequest& request) {
    auto entry = core::saveStoryboardView(core::workbenchEntryFor(state_.previzWorkbench, sceneId),
                                          state_.previz.get(), sceneId, request, clock_, random_);
    if (!entry) return;
    editWorkbench(
        sceneId, [&](core::PrevizWorkbenchEntry) { return std::move(*entry); }, false);
}

// Refresh is off, so deleting a view leaves the previz as it is.
void ProjectStore::deleteStoryboardView(const std::string& sceneId, const std::string& viewId) {
    editWorkbench(
        sceneId,
        [&](core::PrevizWorkbenchEntry entry) {
            return core::deleteStoryboardView(std::move(entry), viewId);
        },
        false);
}

// Nothing happens when applying the view gives no active shot. Otherwise the entry is stored, the
// previz is rebuilt, and then the view's shot is made active.
void ProjectStore::applyStoryboardView(const std::string& sceneId, const std::string& viewId) {
    const core::AppliedStoryboardView applied =
        core::applyStoryboardView(core::workbenchEntryFor(state_.previzWorkbench, sceneId), viewId);
    if (!applied.activeShotId) return;
    update([&](ProjectState& s) {
        s.previzWorkbench[sceneId] = applied.entry;
        markDirty(s);
        refreshPrevizIn(s, &state_);
        // This must come after refreshPrevizIn, which would otherwise keep the previously active
        // shot. It applies only when the rebuilt previz is for this scene and has a camera for
        // that shot. The record is const, so a copy is edited and wrapped again.
        if (s.previz && s.previz->sceneId == sceneId &&
            hasCamera(*s.previz, *applied.activeShotId)) {
            core::PrevizScene previz = *s.previz;
            previz.activeShotId = *applied.activeShotId;
            s.previz = std::make_shared<const PrevizRecord>(std::move(previz));
        }
    });
}

}  // namespace orvex::workspace
