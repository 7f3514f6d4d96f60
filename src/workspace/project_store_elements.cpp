// The project store: breakdown elements and cast numbers. Elements never change the plan or the
// budget, so an element edit only merges the scene's elements again.
#include <algorithm>

#include "core/analysis/parser.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {

// Lays the store's elementEdits_ and castNumbers_ over a result's breakdown, using its plan; a
// result that lacks either part is left as it is. storeResult and editElements both call it, so
// the edits are laid again on each new result.
void ProjectStore::applyPaperwork(PipelineResult& result) {
    if (!result.breakdown || !result.plan) return;
    result.breakdown = std::make_shared<const core::Breakdown>(
        core::withPaperwork(*result.breakdown, *result.plan, elementEdits_, castNumbers_));
}

// Runs one edit on a scene's element edits. change receives the scene's current edits, or empty
// ones, together with the scene itself. An unknown scene id, or an entry that comes back
// unchanged, does nothing. Edits that come back empty remove the scene's entry, so the map keeps
// only scenes that have edits.
void ProjectStore::editElements(
    const std::string& sceneId,
    const std::function<core::SceneElementEdits(core::SceneElementEdits, const core::Scene&)>&
        change) {
    if (!state_.result) return;
    const auto& scenes = state_.result->breakdown->scenes;
    const auto scene = std::find_if(scenes.begin(), scenes.end(),
                                    [&](const core::Scene& s) { return s.id == sceneId; });
    if (scene == scenes.end()) return;
    const auto current = elementEdits_.find(sceneId);
    core::SceneElementEdits edits = change(
        current == elementEdits_.end() ? core::SceneElementEdits{} : current->second, *scene);
    if (current != elementEdits_.end() && edits == current->second) return;
    if (edits == core::SceneElementEdits{}) {
        elementEdits_.erase(sceneId);
    } else {
        elementEdits_[sceneId] = std::move(edits);
    }
    update([&](ProjectState& s) {
        PipelineResult result = *s.result;
        // Only the paperwork is redone; the plan and budget stay. There is no saveNow here, unlike
        // the ledger and lever actions.
        applyPaperwork(result);
        s.result = std::make_shared<const PipelineResult>(std::move(result));
        markDirty(s);
    });
}

void ProjectStore::addElement(const std::string& sceneId, core::ElementCategory category,
                              const std::string& name) {
    editElements(sceneId, [&](core::SceneElementEdits edits, const core::Scene&) {
        return core::withElementAdded(std::move(edits), category, name, "");
    });
}

void ProjectStore::removeElement(const std::string& sceneId, const core::ElementKey& element) {
    editElements(sceneId, [&](core::SceneElementEdits edits, const core::Scene&) {
        return core::withElementRemoved(std::move(edits), element);
    });
}

void ProjectStore::changeElement(const std::string& sceneId, const core::ElementKey& from,
                                 const core::ElementKey& to) {
    editElements(sceneId, [&](core::SceneElementEdits edits, const core::Scene& scene) {
        return core::withElementChanged(std::move(edits), scene, from, to);
    });
}

// Returns the script elements of the scene with this id, taken from scriptText by the scene's
// index; the result is empty when there is no result or no such scene.
std::vector<core::ScriptElement> ProjectStore::sceneScript(const std::string& sceneId) const {
    if (!state_.result) return {};
    for (const core::Scene& scene : state_.result->breakdown->scenes)
        if (scene.id == sceneId)
            return core::sceneScriptOf(state_.scriptText, state_.scriptFormat, scene.index);
    return {};
}

}  // namespace orvex::workspace
