#pragma once
// The project store's state: the current project, its script, the latest pipeline result, the
// selections the pages share, the previz and its workbench, the producer ledger and the
// cost-optimization choices.
//
// Large records are held through shared pointers to immutable values: an update replaces the
// pointer, never the record, so readers (and the bridge's JSON cache) can tell an unchanged
// record by its identity.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/location_merges.hpp"
#include "core/analysis/page_layout.hpp"
#include "core/analysis/project_summary.hpp"
#include "core/analysis/records.hpp"
#include "core/common/json.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/cost_catalog.hpp"
#include "core/economics/producer_ledger.hpp"
#include "core/economics/stage_matching.hpp"
#include "core/economics/strategy_records.hpp"
#include "core/kits/kit_records.hpp"
#include "core/previz/previz_records.hpp"
#include "core/revisions/revision_records.hpp"
#include "core/schedule/schedule.hpp"
#include "workspace/state_pieces.hpp"

namespace orvex::workspace {

using core::Json;

using StageMatchList = std::vector<core::StageMatch>;
using StrategyRecord = core::Strategy;
using PrevizRecord = core::PrevizScene;
using PrevizWorkbenchRecord = core::PrevizWorkbenchEntry;
using ProducerLedgerRecord = core::ProducerLedger;
using CostOptimizationRecord = core::CostOptimizationState;
using ProjectList = std::vector<core::ProjectSummary>;
using ConfirmedLocationList = std::vector<core::ConfirmedLocation>;
// The producer's edits of the kits: per kind key ("press", ...), the sections she edited.
using KitEdits = std::map<std::string, std::vector<core::KitSection>>;

struct PipelineResult {
    std::shared_ptr<const core::Breakdown> breakdown;
    std::shared_ptr<const core::MethodologyPlan> plan;
    std::shared_ptr<const core::Budget> budget;
    std::shared_ptr<const StageMatchList> stages;
    std::shared_ptr<const StrategyRecord> strategy;
};

// Pipeline status and save state, as the pages read them.
inline constexpr std::string_view kStatusIdle = "idle";
inline constexpr std::string_view kStatusRunning = "running";
inline constexpr std::string_view kStatusReady = "ready";
inline constexpr std::string_view kStatusError = "error";
inline constexpr std::string_view kSaveStateSaved = "saved";
inline constexpr std::string_view kSaveStateDirty = "dirty";

// Where a full run is: the step under way (its label), its number from 1 and the step count.
struct RunProgress {
    std::string step;
    int stepNumber = 0;
    int stepCount = 0;
    bool operator==(const RunProgress&) const = default;
};
#define ORVEX_FIELDS_RunProgress(F) F(step) F(stepNumber) F(stepCount)
void to_json(Json& j, const RunProgress& v);
void from_json(const Json& j, RunProgress& v);

struct ProjectState {
    core::Project project;
    std::string scriptText;
    core::ScriptFormat scriptFormat = core::ScriptFormat::Fountain;
    std::optional<std::string> fileName;
    std::string status{kStatusIdle};
    // While status is "running": the step under way; null otherwise.
    std::optional<RunProgress> progress;
    std::optional<std::string> error;
    std::shared_ptr<const PipelineResult> result;
    std::shared_ptr<const core::Budget> baseBudget;
    std::string scenarioView = "compare";
    std::optional<std::string> selectedSceneId;
    std::optional<std::string> selectedStageId;
    std::shared_ptr<const PrevizRecord> previz;
    std::map<std::string, PrevizWorkbenchRecord> previzWorkbench;
    std::string saveState{kSaveStateSaved};
    std::shared_ptr<const ProducerLedgerRecord> producerLedger;
    std::shared_ptr<const CostOptimizationRecord> costOptimization;
    // The last storage failure, until a save succeeds; the page shows it.
    std::optional<std::string> saveError;
    // The user's projects, the trash included (entries with deletedAt).
    ProjectList projects;
    ConfirmedLocationList confirmedLocations;
    KitEdits kitEdits;
    // The producer's stripboard work and the shooting schedule it gives (remade when the
    // breakdown, plan, priced days or the edits change).
    core::ScheduleEdits scheduleEdits;
    std::shared_ptr<const core::Schedule> schedule;
    int scheduleUndoDepth = 0;  // stripboard changes that can be taken back
    // The project's drafts, oldest first; the last is the current one.
    std::vector<core::ScriptRevision> revisions;
    // Scenes a new draft changed whose carried work the producer has not yet reviewed.
    std::vector<std::string> reviewSceneIds;
    // What the current draft changed against the one before it (the revision report with the
    // two drafts' names as "from" and "to"); null for a first draft.
    std::shared_ptr<const Json> revisionReport;
    // Each revision's script text by revision id (kept under its own storage key; not part of
    // the state the pages read).
    std::map<std::string, std::shared_ptr<const std::string>> revisionTexts;
    // Where each line of a PDF script's text was printed (kept with that text only; not part of
    // the state the pages read).
    std::shared_ptr<const core::PrintedPages> printedPages;
};

// Field lists in wire order (the interface's generated types read them). Absent values of the
// state are written as null. The state's JSON also carries derived fields: "producerTotals" (the
// ledger against the displayed budget), "economicsView" (core/economics/economics_view.hpp: the
// savings card and lever lists from the displayed budget and the cost state), "moneyTexts"
// (core/economics/money_texts.hpp: every money figure the pages show, as text) and
// "locationSuggestions" (merges the Breakdown page offers).
#define ORVEX_FIELDS_PipelineResult(F) F(breakdown) F(plan) F(budget) F(stages) F(strategy)
// clang-format off
#define ORVEX_FIELDS_ProjectState(F)                                                       \
    F(project)                                                                             \
    F(scriptText)                                                                          \
    F(scriptFormat)                                                                        \
    F(fileName)                                                                            \
    F(status)                                                                              \
    F(progress)                                                                            \
    F(error) F(result) F(baseBudget) F(scenarioView) F(selectedSceneId) F(selectedStageId) \
        F(previz) F(previzWorkbench) F(saveState) F(producerLedger) F(costOptimization)    \
            F(saveError) F(projects) F(confirmedLocations) F(kitEdits) F(revisions)       \
                F(reviewSceneIds) F(revisionReport) F(scheduleEdits) F(schedule)          \
                    F(scheduleUndoDepth)
// clang-format on

std::vector<StatePiece> statePieces(const ProjectState& state);

// A breakdown's or a plan's JSON with its scene list written empty, its other fields in order
// (the scenes go out one by one).
Json shellJson(const core::Breakdown& breakdown);
Json shellJson(const core::MethodologyPlan& plan);

Json toJson(const PipelineResult& result);
Json toJson(const ProjectState& state);

}  // namespace orvex::workspace
