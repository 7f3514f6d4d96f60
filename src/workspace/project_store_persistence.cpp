// The project store: the current project kept in the user's storage. The saved record holds what
// the user made (title, script and its format and file name, scene edits, methodology overrides,
// previz workbench entries, selections); results are recomputed from it when it is restored.
#include <algorithm>

#include "core/common/json.hpp"
#include "workspace/project_pipeline.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {

namespace {

constexpr int kSavedProjectVersion = 1;

}  // namespace

void ProjectStore::scheduleSave() {
    if (!scheduler_) return;
    const std::uint64_t generation = changeGeneration_;
    std::weak_ptr<bool> alive = alive_;
    // Debounced: only the newest change's task writes.
    scheduler_->after(kSaveDelayMs, [this, alive, generation] {
        if (alive.expired() || generation != changeGeneration_) return;
        flushSave();
    });
}

Json ProjectStore::savedProject() const {
    const ProjectState& s = state_;
    Json saved = Json::object();
    saved["version"] = kSavedProjectVersion;
    saved["project"] = s.project;
    saved["scriptText"] = s.scriptText;
    saved["scriptFormat"] = s.scriptFormat;
    saved["fileName"] = s.fileName ? Json(*s.fileName) : Json();
    saved["selectedSceneId"] = s.selectedSceneId ? Json(*s.selectedSceneId) : Json();
    saved["selectedStageId"] = s.selectedStageId ? Json(*s.selectedStageId) : Json();
    saved["previzWorkbench"] = s.previzWorkbench;
    saved["analysed"] = s.result != nullptr;
    saved["scaleDemo"] = lastRunScaled_;
    if (s.printedPages) saved["printedPages"] = *s.printedPages;
    Json sceneEdits = Json::array();
    Json overrides = Json::array();
    if (s.result) {
        for (const core::Scene& scene : s.result->breakdown->scenes) {
            if (!editedSceneIds_.contains(scene.id)) continue;
            sceneEdits.push_back({{"sceneId", scene.id},
                                  {"environmentClass", scene.environmentClass},
                                  {"suggestedShots", scene.suggestedShots}});
        }
        for (const core::ScenePlan& plan : s.result->plan->scenes) {
            if (plan.userOverride)
                overrides.push_back(
                    {{"sceneId", plan.sceneId}, {"methodology", *plan.userOverride}});
        }
    }
    saved["sceneEdits"] = std::move(sceneEdits);
    saved["overrides"] = std::move(overrides);
    return saved;
}

void ProjectStore::flushSave() {
    if (changeGeneration_ == savedGeneration_) return;
    const std::uint64_t generation = changeGeneration_;
    const std::string key = scopedKey(kProjectPrefix);
    if (!storage().tryPut(key, core::dumpCompact(savedProject()))) return;  // stays "dirty"
    savedGeneration_ = generation;
    update([](ProjectState& s) { s.saveState = std::string(kSaveStateSaved); });
}

namespace {

std::optional<std::string> optionalText(const Json& saved, const char* key) {
    const auto it = saved.find(key);
    if (it == saved.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

void ProjectStore::restoreSaved(ProjectState& s) {
    const auto text = storage().get(scopedKey(kProjectPrefix));
    if (!text) return;
    // A saved project that cannot be read restores nothing.
    try {
        const Json saved = Json::parse(*text);
        if (saved.at("version").get<int>() != kSavedProjectVersion) return;
        ProjectState next = s;
        next.project = saved.at("project").get<core::Project>();
        next.scriptText = saved.at("scriptText").get<std::string>();
        next.scriptFormat = saved.at("scriptFormat").get<core::ScriptFormat>();
        next.fileName = optionalText(saved, "fileName");
        next.previzWorkbench =
            saved.at("previzWorkbench").get<std::map<std::string, PrevizWorkbenchRecord>>();
        next.selectedSceneId = optionalText(saved, "selectedSceneId");
        next.selectedStageId = optionalText(saved, "selectedStageId");
        if (const auto printed = saved.find("printedPages"); printed != saved.end())
            next.printedPages =
                std::make_shared<const core::PrintedPages>(printed->get<core::PrintedPages>());
        std::set<std::string> edited;
        bool scaled = saved.at("scaleDemo").get<bool>();
        if (saved.at("analysed").get<bool>()) {
            PipelineResult result = computeRun(next, next.project, scaled);
            const Json& sceneEdits = saved.at("sceneEdits");
            if (!sceneEdits.empty()) {
                auto breakdown = std::make_shared<core::Breakdown>(*result.breakdown);
                for (const Json& edit : sceneEdits) {
                    const std::string id = edit.at("sceneId").get<std::string>();
                    for (core::Scene& scene : breakdown->scenes) {
                        if (scene.id != id) continue;
                        scene.environmentClass =
                            edit.at("environmentClass").get<core::EnvironmentClass>();
                        scene.suggestedShots =
                            edit.at("suggestedShots").get<std::vector<core::Shot>>();
                        edited.insert(id);
                    }
                }
                result = replan(std::move(breakdown), next.project, clock_);
            }
            for (const Json& o : saved.at("overrides")) {
                result = workspace::overrideMethodology(
                    result, o.at("sceneId").get<std::string>(),
                    o.at("methodology").get<core::Methodology>(), next.project, clock_);
            }
            auto [ledger, cost] = economicsForRun(next);
            storeResult(next, std::move(result), ledger, std::move(cost));
            next.status = std::string(kStatusReady);
            const auto& scenes = next.result->breakdown->scenes;
            const bool selectionFound =
                next.selectedSceneId &&
                std::any_of(scenes.begin(), scenes.end(), [&](const core::Scene& scene) {
                    return scene.id == *next.selectedSceneId;
                });
            if (!selectionFound)
                next.selectedSceneId =
                    scenes.empty() ? std::nullopt : std::optional<std::string>(scenes.front().id);
        } else {
            scaled = false;
        }
        refreshPrevizIn(next, nullptr);
        next.saveState = std::string(kSaveStateSaved);
        s = std::move(next);
        editedSceneIds_ = std::move(edited);
        lastRunScaled_ = scaled;
    } catch (const std::exception&) {
        // Unreadable: the fresh project stays.
    }
}

}  // namespace orvex::workspace
