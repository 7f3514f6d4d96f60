#pragma once
// The project store: the single source of the workspace's state and the actions that change it.
// It runs the pipeline (a full run from script text, partial re-runs after edits), keeps the
// selections the pages share, keys persisted data to the current user, and keeps the current
// project in the user's storage so that it survives a restart.
//
// Every update replaces the state, bumps the revision and notifies the subscribers with the new
// and the previous state. The store is not thread-safe: every action and every scheduled task
// runs on one thread (the shells' command thread).

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/elements.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/records.hpp"
#include "core/analysis/shots.hpp"
#include "core/common/clock.hpp"
#include "core/economics/producer_ledger.hpp"
#include "core/previz/workbench.hpp"
#include "workspace/background_work.hpp"
#include "workspace/key_value_store.hpp"
#include "workspace/project_pipeline.hpp"
#include "workspace/project_state.hpp"
#include "workspace/scheduler.hpp"
#include "workspace/user_storage.hpp"

namespace orvex::workspace {

// Storage keys. A user's project list: scopedKey(kProjectListPrefix, user). A project's record
// (its settings, its draft, the producer's work): scopedKey(kProjectPrefix, user, project id);
// its ledger and lever choices sit under their own prefixes with the same parts. Before the list
// existed a user had one project under scopedKey(kProjectPrefix, user); it becomes the first
// project of the list.
inline constexpr std::string_view kProjectListPrefix = "orvex-studio:projects";
inline constexpr std::string_view kProjectPrefix = "orvex-studio:project";
// A draft's script text: scopedKey(kRevisionPrefix, user, project id, revision id).
inline constexpr std::string_view kRevisionPrefix = "orvex-studio:revision";
// The deadline of a save, counted from the first change that is not on disk (a continuous burst
// of changes is still written within it).
inline constexpr std::int64_t kSaveDelayMs = 500;
// While saving fails, how often it is tried again.
inline constexpr std::int64_t kSaveRetryMs = 2000;
// How long a deleted project stays in the trash.
inline constexpr std::int64_t kTrashKeepMs = 30LL * 24 * 3600 * 1000;

inline constexpr std::string_view kBlankScriptError =
    "Paste or upload a script before running analysis.";
inline constexpr std::string_view kPipelineFailed = "Pipeline failed";
inline constexpr std::string_view kDefaultScriptFileName = "script.fountain";

// A new project's state: every field at its initial value.
ProjectState initialProjectState(const core::Clock& clock);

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

    // Full runs are made on `worker` when there is one and a scheduler to hand the outcome back
    // through (the shells); otherwise at once. The worker must outlive the store.
    void setBackgroundWork(BackgroundWork* worker) { background_ = worker; }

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
    // A run still under way for the previous text is dropped.
    void loadScript(const std::string& text, core::ScriptFormat format,
                    std::optional<std::string> fileName, LoadScriptOptions options);
    // Publishes status "running" with its progress, then the result (status "ready") when the
    // pipeline is done: at once without a worker, else when the worker's outcome is taken in on
    // this thread. A newer run, a new script and a reset each supersede the run under way, whose
    // outcome is then dropped.
    void runAnalysis(bool scaleDemo);
    // The built-in demo: its title, text and file name, measured by the estimate, run stretched.
    void loadDemo();
    // Changes how scene lengths are measured; a project with a result is run again (the
    // producer's ledger, levers and previz settings are kept as a run keeps them).
    void setPageLength(core::PageLength pageLength);
    // Whether the last run stretched the demo.
    bool lastRunScaled() const { return lastRunScaled_; }
    // A failed import: the message is shown; the status and the last result stay.
    void setImportError(const std::string& message);
    // Genre, format, runtime, regions, cast tier, union status, VP appetite, ceiling and
    // contingency (keys as in the project record; others are refused). Results are recomputed
    // keeping the producer's work, as a re-run does. Throws std::invalid_argument with the
    // reason for a value out of range.
    void setProjectSettings(const Json& settings);
    // Every field back to its initial value except the scenario view, with a new project; then
    // the current user's saved project, if any, is restored and recomputed.
    void reset();

    // --- the stripboard (nothing without a result) -------------------------------------------
    // Moves a strip to a day (from 1; one past the last makes a new day) at a position in it;
    // a move the rules refuse throws std::invalid_argument with the reason.
    void moveScheduleStrip(const std::string& sceneId, int day, int position);
    void setScheduleStripLocked(const std::string& sceneId, bool locked);
    // The optimiser again, with locked strips kept on their days.
    void reoptimiseSchedule();
    // Takes back the last stripboard change; nothing when there is none.
    void undoScheduleEdit();
    int scheduleUndoDepth() const { return static_cast<int>(scheduleUndo_.size()); }
    // "Price from this schedule": the budget's hybrid shoot days and company moves come from
    // the schedule (and every figure downstream follows), or from its own count again.
    void setPriceFromSchedule(bool on);

    // --- scene edits (nothing without a result) ---------------------------------------------
    void overrideMethodology(const std::string& sceneId, core::Methodology methodology);
    std::optional<std::string> addShot(const std::string& sceneId,
                                       const core::UserShotFields& fields);
    // `changes` holds shot fields by their record names; id and sceneId cannot change.
    void updateShot(const std::string& sceneId, const std::string& shotId, const Json& changes);
    void removeShot(const std::string& sceneId, const std::string& shotId);
    void updateSceneEnvironment(const std::string& sceneId, core::EnvironmentClass environment);

    // --- breakdown elements (nothing without a result) --------------------------------------
    // The producer's element edits, kept by scene id with the project; they are laid over the
    // suggestions of every later run and follow their scenes into a new draft.
    void addElement(const std::string& sceneId, core::ElementCategory category,
                    const std::string& name);
    void removeElement(const std::string& sceneId, const core::ElementKey& element);
    void changeElement(const std::string& sceneId, const core::ElementKey& from,
                       const core::ElementKey& to);
    const core::ElementEdits& elementEdits() const { return elementEdits_; }
    // The scene's script elements (heading, action, cues, dialogue ...) as read from the text.
    std::vector<core::ScriptElement> sceneScript(const std::string& sceneId) const;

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

    // --- confirmed locations (nothing without a result) ---------------------------------------
    // One location from the given groups of the breakdown, named `name` (or as the first).
    void mergeLocations(const std::vector<std::string>& groupIds, const std::string& name);
    // The groups a confirmed location was made of, each as parsed again.
    void splitLocation(const std::string& groupId);
    void renameLocation(const std::string& groupId, const std::string& name);

    // --- kit edits --------------------------------------------------------------------------
    // Keeps one edited section of a kit kind; resetKitSection drops it, resetKit all of a kind.
    void setKitSection(const std::string& kind, const core::KitSection& section);
    void resetKitSection(const std::string& kind, const std::string& sectionId);
    void resetKit(const std::string& kind);

    // --- drafts -------------------------------------------------------------------------------
    // Clears a scene's "changed — review" mark.
    void clearSceneReview(const std::string& sceneId);
    // A draft of the project, read-only: {revision, text}. Throws std::invalid_argument when
    // the project has no such draft.
    Json revisionScript(const std::string& revisionId) const;
    // The revision report from one draft to another, both run with the project's settings.
    Json compareRevisions(const std::string& oldId, const std::string& newId) const;
    // Loads an earlier draft's text and runs it: it becomes the current draft as a new revision.
    void makeRevisionCurrent(const std::string& revisionId);

    // --- the project list --------------------------------------------------------------------
    // Each writes at once and throws StorageError when that fails (nothing then changes).
    // A new empty project becomes the current one; returns its id.
    std::string newProject();
    void openProject(const std::string& projectId);
    void renameProject(const std::string& projectId, const std::string& title);
    // A copy with its work, ledger and levers under a new id; returns the id.
    std::string duplicateProject(const std::string& projectId);
    // To the trash; a deleted current project gives way to the latest other (or a new one).
    void deleteProject(const std::string& projectId);
    void restoreProject(const std::string& projectId);

    // --- persistence of the project ---------------------------------------------------------
    // Writes the current project now if it has unsaved changes. Returns false when that failed:
    // the state then says why (saveError) and stays "dirty".
    bool flushSave();
    // flushSave that throws StorageError when the changes could not be written.
    void saveNow();

  private:
    // One update: applies `change` to a copy of the state and publishes it.
    void update(const std::function<void(ProjectState&)>& change);
    void publish(ProjectState next);
    void markDirty(ProjectState& s);
    void scheduleSave(std::int64_t delayMs);
    // Restores the current user's list and current project into `s` and recomputes its results;
    // a storage that cannot be read is said in `s.saveError`.
    void restoreSaved(ProjectState& s);
    // Reads a project record into `s` (results recomputed); false when it cannot be used.
    bool restoreRecord(ProjectState& s, const Json& saved);
    Json savedProject(const ProjectState& s) const;
    // The scene edits and methodology overrides of the state's result, keyed by scene id.
    Json sceneWork(const ProjectState& s) const;
    // Lays scene edits and overrides (as sceneWork writes them) over a fresh result.
    PipelineResult applySceneWork(PipelineResult result, const core::Project& project,
                                  const Json& work, std::set<std::string>& edited);
    // Takes a finished run in as the project's draft: a text other than the current draft's is a
    // new revision, and the producer's work on the previous draft's scenes is laid over
    // `result` for the scenes that continue them (their ids into `edited`); true when it was.
    bool takeInDraft(ProjectState& next, PipelineResult& result, std::set<std::string>& edited);
    // Drops the per-scene work kept outside the result (element tags, the stripboard's layout,
    // locks and undo steps) when a new draft's scenes cannot be matched to the old ones.
    void dropUnmatchedWork(ProjectState& next);
    // The drafts' texts as writes under their own keys; the drafts' part of the record; reading
    // both back; the text keys a stored record names.
    std::vector<KeyWrite> revisionWrites(const ProjectState& s) const;
    Json savedRevisions(const ProjectState& s) const;
    void restoreRevisions(ProjectState& s, const Json& saved);
    std::vector<std::string> revisionKeys(const std::string& projectId, const Json& record) const;
    // Keeps the selected scene and stage when the result still has them, else the defaults.
    void keepSelections(ProjectState& s) const;
    // The writes that put the state's project on disk (unchanged values left out).
    std::vector<KeyWrite> projectWrites(const ProjectState& s, const ProjectList& list);
    void writeAll(const std::vector<KeyWrite>& writes);
    Json listJson(const ProjectList& list, const std::string& currentId) const;
    // The list with the state's project summarised afresh, first.
    ProjectList listWithCurrent(const ProjectState& s) const;
    std::optional<Json> readJson(const std::string& key);
    // The list as stored (or made from the single project kept before lists existed); purges
    // the trash of entries older than kTrashKeepMs.
    ProjectList loadProjectList(std::string& currentId);
    std::string uniqueProjectId(const ProjectList& list) const;
    ProjectState freshState() const;
    // Recomputes the result after a change of settings or locations, keeping the work.
    void recomputeKeepingWork(const std::function<void(ProjectState&)>& change);
    // Switches to a state made for another project (publishes it).
    void switchTo(ProjectState next);
    // The full chain for a text and format over `project`; throws on failure. Touches no state,
    // so a worker may run it.
    static PipelineResult computeRun(const std::string& text, core::ScriptFormat format,
                                     const core::PrintedPages* printed,
                                     const std::vector<core::ConfirmedLocation>& locations,
                                     const core::Project& project, bool scaleDemo,
                                     const core::Clock& clock, const RunSteps& steps = {});
    PipelineResult computeRun(const ProjectState& s, const core::Project& project, bool scaleDemo) {
        return computeRun(s.scriptText, s.scriptFormat, s.printedPages.get(), s.confirmedLocations,
                          project, scaleDemo, clock_);
    }
    // Takes a finished run in: `project` is the run's copy of the project (time and script record).
    void finishRun(const core::Project& project, PipelineResult result, bool scaleDemo);
    void failRun(const std::string& message);
    void showRunStep(RunStep step);
    // Makes any run under way stale; returns the number of the next run.
    std::uint64_t supersedeRun() { return ++*latestRun_; }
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
    // Merges the elements (edits included) into the result's breakdown and numbers its cast.
    void applyPaperwork(PipelineResult& result);
    void editElements(const std::string& sceneId,
                      const std::function<core::SceneElementEdits(core::SceneElementEdits,
                                                                  const core::Scene&)>& change);
    KeyValueStore& storage() const;

    // Remakes s.schedule when what it is made from changed since the last time.
    void refreshSchedule(ProjectState& s);
    // Stores new stripboard edits, keeping the previous ones for undo.
    void changeScheduleEdits(core::ScheduleEdits edits);
    core::ScheduleInput scheduleInputOf(const ProjectState& s) const;
    // The result with its base budget priced from the schedule the state's edits give.
    PipelineResult priceFromSchedule(PipelineResult result, const ProjectState& s) const;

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
    bool saveScheduled_ = false;
    // The values last written per key: an unchanged value is not written again.
    std::map<std::string, std::string> written_;
    // What a restore needs beyond the state: how the last run was made and the scenes edited.
    bool lastRunScaled_ = false;
    std::set<std::string> editedSceneIds_;
    // The producer's element edits and the cast numbers handed out, saved with the project.
    core::ElementEdits elementEdits_;
    core::CastNumbers castNumbers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Stripboard edits to go back to, newest last (this session only).
    std::vector<core::ScheduleEdits> scheduleUndo_;
    // Full runs on the worker: the number of the newest run; an older run stops at its next step
    // and its outcome is dropped.
    BackgroundWork* background_ = nullptr;
    std::shared_ptr<std::atomic<std::uint64_t>> latestRun_ =
        std::make_shared<std::atomic<std::uint64_t>>(0);
};

}  // namespace orvex::workspace
