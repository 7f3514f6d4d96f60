// The project store: methodology overrides and scene edits, each re-running what depends on it.
#include <algorithm>

#include "core/analysis/labels.hpp"
#include "workspace/project_pipeline.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {

// Keeps the current producer ledger and cost optimisation instead of recomputing them as finishRun
// does, and assumes both are present.
void ProjectStore::storeEditedResult(PipelineResult result) {
    update([&](ProjectState& s) {
        storeResult(s, std::move(result), *s.producerLedger, *s.costOptimization);
        markDirty(s);
        refreshPrevizIn(s, &state_);
    });
}

// Without a result there is nothing to override, so the call is ignored.
void ProjectStore::overrideMethodology(const std::string& sceneId, core::Methodology methodology) {
    if (!state_.result) return;
    storeEditedResult(workspace::overrideMethodology(*state_.result, sceneId, methodology,
                                                     state_.project, clock_));
}

// The scene is copied and handed to `edit`. An unknown id, no result, or `edit` returning false
// leaves the store unchanged and returns false. Otherwise the scene replaces its copy in a new
// breakdown, is recorded as edited, and the plan is rebuilt.
bool ProjectStore::editScene(const std::string& sceneId,
                             const std::function<bool(core::Scene&)>& edit) {
    if (!state_.result) return false;
    const core::Breakdown& current = *state_.result->breakdown;
    const auto it = std::find_if(current.scenes.begin(), current.scenes.end(),
                                 [&](const core::Scene& scene) { return scene.id == sceneId; });
    if (it == current.scenes.end()) return false;
    core::Scene scene = *it;
    if (!edit(scene)) return false;
    // Location groups, characters, statistics and warnings stay as parsed.
    auto breakdown = std::make_shared<core::Breakdown>(current);
    breakdown->scenes[static_cast<std::size_t>(it - current.scenes.begin())] = std::move(scene);
    editedSceneIds_.insert(sceneId);
    storeEditedResult(replan(std::move(breakdown), state_.project, clock_));
    return true;
}

// Returns the new shot's id, or nullopt when there is no result or the scene is unknown.
std::optional<std::string> ProjectStore::addShot(const std::string& sceneId,
                                                 const core::UserShotFields& fields) {
    std::optional<std::string> id;
    editScene(sceneId, [&](core::Scene& scene) {
        core::Shot shot = core::newUserShot(scene, fields, clock_, random_);
        id = shot.id;
        scene.suggestedShots.push_back(std::move(shot));
        return true;
    });
    return id;
}

namespace {

// The shot with the changed fields merged in. A new move without a setup time takes the move's
// setup minutes. Throws when a changed field does not fit the shot record.
core::Shot mergedShot(const core::Shot& shot, const Json& changes) {
    // The shot goes through Json so changes can be merged by field name.
    Json merged = shot;
    for (const auto& [key, value] : changes.items()) {
        // A shot's id and scene cannot be changed this way.
        if (key == "id" || key == "sceneId") continue;
        // Keys the shot's Json lacks are ignored, except lensMm, which is accepted even when
        // absent.
        if (!merged.contains(key) && key != "lensMm") continue;  // not a shot field
        merged[key] = value;
    }
    // A changed move without a setup time takes the move's setup minutes when moveSetupMinutes
    // gives a value; otherwise setupMinutes stays as it was.
    if (changes.contains("move") && !changes.contains("setupMinutes")) {
        if (const auto minutes = core::moveSetupMinutes(merged.at("move").get<std::string>()))
            merged["setupMinutes"] = *minutes;
    }
    // Converting back throws when a merged value does not fit the shot record.
    return merged.get<core::Shot>();
}

}  // namespace

// An unknown shot id makes the edit return false, so nothing is stored. A throw from mergedShot
// passes out before the store changes.
void ProjectStore::updateShot(const std::string& sceneId, const std::string& shotId,
                              const Json& changes) {
    editScene(sceneId, [&](core::Scene& scene) {
        for (core::Shot& shot : scene.suggestedShots) {
            if (shot.id != shotId) continue;
            shot = mergedShot(shot, changes);
            return true;
        }
        return false;
    });
}

// An unknown shot id returns false and leaves the scene and plan unchanged.
void ProjectStore::removeShot(const std::string& sceneId, const std::string& shotId) {
    editScene(sceneId, [&](core::Scene& scene) {
        auto& shots = scene.suggestedShots;
        const auto it = std::find_if(shots.begin(), shots.end(),
                                     [&](const core::Shot& shot) { return shot.id == shotId; });
        if (it == shots.end()) return false;
        shots.erase(it);
        return true;
    });
}

// The edit always succeeds for a known scene, so the plan is always rebuilt.
void ProjectStore::updateSceneEnvironment(const std::string& sceneId,
                                          core::EnvironmentClass environment) {
    editScene(sceneId, [&](core::Scene& scene) {
        scene.environmentClass = environment;
        return true;
    });
}

}  // namespace orvex::workspace
