#pragma once
// The project store: the single source of the workspace's state and the actions that change it.
// It runs the pipeline (a full run from script text, partial re-runs after edits), keeps the
// selections the pages share, keys persisted data to the current user, and keeps the current
// project in the user's storage so that it survives a restart.
//
// Every update replaces the state, bumps the revision and notifies the subscribers with the new
// and the previous state. The store is not thread-safe: every action and every scheduled task
// runs on one thread (the shells' command thread).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/analysis/records.hpp"
#include "core/analysis/shots.hpp"
#include "core/common/clock.hpp"
#include "core/economics/producer_ledger.hpp"
#include "core/previz/workbench.hpp"
#include "workspace/key_value_store.hpp"
#include "workspace/project_state.hpp"
#include "workspace/scheduler.hpp"
#include "workspace/user_storage.hpp"

namespace orvex::workspace {

// Key prefix of the saved project: scopedKey(kProjectPrefix, user).
inline constexpr std::string_view kProjectPrefix = "orvex-studio:project";
// How long after a change the project is written.
inline constexpr std::int64_t kSaveDelayMs = 500;

inline constexpr std::string_view kBlankScriptError =
    "Paste or upload a script before running analysis.";
inline constexpr std::string_view kPipelineFailed = "Pipeline failed";
inline constexpr std::string_view kDefaultScriptFileName = "script.fountain";

struct LoadScriptOptions {
    bool autoRun = false;
    bool scaleDemo = false;
    // Sets the project's page length; without it the demo text takes "estimate" and any other
    // text keeps the project's setting.
    std::optional<core::PageLength> pageLength;
    // An untitled project without a title page takes the file name less its extension.
    bool titleFromFileName = false;
    // A PDF script's own pages (pdf-text only).
    std::shared_ptr<const core::PrintedPages> printed;
};

class ProjectStore {
  public:
    using Listener = std::function<void(const ProjectState& next, const ProjectState& previous)>;

    // `scheduler` may be null: changes are then written only by flushSave().
    ProjectStore(const core::Clock& clock, core::Random& random, UserStorage& storage,
                 Scheduler* scheduler);
    ~ProjectStore();
    ProjectStore(const ProjectStore&) = delete;
    ProjectStore& operator=(const ProjectStore&) = delete;

    const ProjectState& state() const { return state_; }
    const core::Clock& clock() const { return clock_; }
    std::uint64_t revision() const { return revision_; }
    int subscribe(Listener listener);
    void unsubscribe(int id);

    // --- user scope -------------------------------------------------------------------------
    // The id used in storage keys: the signed-in user's id, or none ("anonymous"). A change
    // writes any pending change of the project under the previous user first.
    void setUserScope(std::optional<std::string> userId);
    std::string userScope() const;  // the id, or "anonymous"
    // scopedKey(prefix, current user, parts...).
    std::string scopedKey(std::string_view prefix,
                          std::initializer_list<std::string_view> parts = {}) const;

    // --- project and script -----------------------------------------------------------------
    void setProjectTitle(const std::string& title);
    // The whole project record (batch runs with their own settings); results follow at the next
    // run.
    void setProject(const core::Project& project);
    void setScriptText(const std::string& text);
    void setScenarioView(const std::string& view);
    void setSelectedSceneId(std::optional<std::string> sceneId);
    void setSelectedStageId(std::optional<std::string> stageId);
    // With autoRun the full run follows at once (the caller has already shown the idle state).
    void loadScript(const std::string& text, core::ScriptFormat format,
                    std::optional<std::string> fileName, LoadScriptOptions options);
    void runAnalysis(bool scaleDemo);
    // The built-in demo: its title, text and file name, measured by the estimate, run stretched.
    void loadDemo();
    // Changes how scene lengths are measured; a project with a result is run again (the
    // producer's ledger, levers and previz settings are kept as a run keeps them).
    void setPageLength(core::PageLength pageLength);
    // Whether the last run stretched the demo.
    bool lastRunScaled() const { return lastRunScaled_; }
    // A failed import: status "error" with the import's message; the result stays.
    void setImportError(const std::string& message);
    // Every field back to its initial value except the scenario view, with a new project; then
    // the current user's saved project, if any, is restored and recomputed.
    void reset();

    // --- scene edits (nothing without a result) ---------------------------------------------
    void overrideMethodology(const std::string& sceneId, core::Methodology methodology);
    std::optional<std::string> addShot(const std::string& sceneId,
                                       const core::UserShotFields& fields);
    // `changes` holds shot fields by their record names; id and sceneId cannot change.
    void updateShot(const std::string& sceneId, const std::string& shotId, const Json& changes);
    void removeShot(const std::string& sceneId, const std::string& shotId);
    void updateSceneEnvironment(const std::string& sceneId, core::EnvironmentClass environment);

    // --- producer ledger (nothing without a result) ------------------------------------------
    // Sets (rounded to whole dollars) or clears one figure; an estimate change rebuilds the
    // strategy from the ledger.
    void setProducerValue(core::LedgerKind kind, core::Department department,
                          std::optional<double> amount);
    void seedProducerEstimatesFromHybrid();
    core::ProducerTotals producerTotals() const;

    // --- cost optimization ------------------------------------------------------------------
    void setCostSlider(core::SliderPosition position);
    // Each changes the applied list and reconciles (nothing without a result or catalog).
    void applyCostAlternative(const std::string& alternativeId);
    void removeCostAlternative(const std::string& alternativeId);
    void applyRecommendedApproach();
    void clearCostAlternatives();
    std::int64_t costOptSavingsTotal() const;

    // --- previz -----------------------------------------------------------------------------
    void refreshPreviz();
    // Workbench edits of one scene; each marks dirty and (but for the storyboard list) refreshes.
    void setSceneReferenceImage(const std::string& sceneId, std::optional<std::string> imageUrl,
                                std::optional<std::string> label);
    void setPrevizLighting(const std::string& sceneId, const core::PrevizLightingLevels& levels);
    void tweakPrevizCamera(const std::string& sceneId, const std::string& shotId,
                           const core::PrevizCameraTweak& tweak);
    void saveStoryboardView(const std::string& sceneId, const core::StoryboardViewRequest& request);
    void deleteStoryboardView(const std::string& sceneId, const std::string& viewId);
    void applyStoryboardView(const std::string& sceneId, const std::string& viewId);

    // --- persistence of the project ---------------------------------------------------------
    // Writes the current project now if it has unsaved changes (at exit, at a user change).
    void flushSave();

  private:
    // One update: applies `change` to a copy of the state and publishes it.
    void update(const std::function<void(ProjectState&)>& change);
    void publish(ProjectState next);
    void markDirty(ProjectState& s);
    void scheduleSave();
    // Restores the current user's saved project (if any) into `s` and recomputes its results.
    void restoreSaved(ProjectState& s);
    Json savedProject() const;
    // The full chain for the state's text and format over `project`; throws on failure.
    PipelineResult computeRun(const ProjectState& s, const core::Project& project, bool scaleDemo);
    // Stores a freshly priced result: its budget becomes the base budget, a fresh lever catalog
    // is built, and the given ledger and cost choices are reconciled against it and saved.
    void storeResult(ProjectState& s, PipelineResult result, const core::ProducerLedger& ledger,
                     core::CostOptimizationState costState);
    // The ledger and cost choices a full run starts from: the stored ones of the project, unless
    // the store already holds estimates or applied levers.
    std::pair<core::ProducerLedger, core::CostOptimizationState> economicsForRun(
        const ProjectState& s);
    // Recomputes the displayed budget and strategy from the base budget with `costState`.
    void reconcileWith(core::CostOptimizationState costState);
    void saveEconomics(const ProjectState& s);
    // Applies `change` to the scene's workbench entry; with `refresh` the previz follows.
    void editWorkbench(
        const std::string& sceneId,
        const std::function<core::PrevizWorkbenchEntry(core::PrevizWorkbenchEntry)>& change,
        bool refresh);
    // Stores a re-planned or overridden result, marks dirty and refreshes the previz.
    void storeEditedResult(PipelineResult result);
    // A scene edit: `edit` changes a copy of the scene; the breakdown is re-planned.
    bool editScene(const std::string& sceneId, const std::function<bool(core::Scene&)>& edit);
    void refreshPrevizIn(ProjectState& s, const ProjectState* previous);
    KeyValueStore& storage() const;

    const core::Clock& clock_;
    core::Random& random_;
    UserStorage& userStorage_;
    Scheduler* scheduler_;
    std::optional<std::string> userId_;
    ProjectState state_;
    std::uint64_t revision_ = 0;
    std::map<int, Listener> listeners_;
    int nextListener_ = 1;
    // Save bookkeeping: the generation of the newest change and of the last written one.
    std::uint64_t changeGeneration_ = 0;
    std::uint64_t savedGeneration_ = 0;
    // What a restore needs beyond the state: how the last run was made and the scenes edited.
    bool lastRunScaled_ = false;
    std::set<std::string> editedSceneIds_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvex::workspace
