#pragma once
// The pipeline the project store runs: pure operations from script text (or a changed breakdown,
// or a methodology override) to a whole PipelineResult.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/analysis/location_merges.hpp"
#include "core/analysis/page_layout.hpp"
#include "core/analysis/records.hpp"
#include "core/common/clock.hpp"
#include "workspace/project_state.hpp"

namespace orvex::workspace {

// The steps of a full run, in order; the running page shows the one under way.
enum class RunStep { Parse, Plan, Budget, Stages, Strategy };
inline constexpr int kRunStepCount = 5;
// "Parsing script", "Scoring methodology", ...
std::string_view runStepLabel(RunStep step);

// Told as each step begins; answers false when the run is no longer wanted (a newer run took its
// place), and the run then stops with RunSuperseded.
using RunSteps = std::function<bool(RunStep)>;
struct RunSuperseded : std::runtime_error {
    RunSuperseded() : std::runtime_error("The run was superseded by a newer one.") {}
};

// analyse -> confirmed locations -> plan -> budget -> stage matches -> strategy. Scene lengths
// follow the project's page-length setting; `printed` is a PDF script's own pages, when known.
PipelineResult runFullPipeline(std::string_view text, core::ScriptFormat format,
                               const core::Project& project, const core::Clock& clock,
                               const core::PrintedPages* printed = nullptr,
                               const std::vector<core::ConfirmedLocation>& locations = {},
                               const RunSteps& steps = {});

// The same chain from the planner on, over the given breakdown (a fresh plan: user overrides
// are dropped).
PipelineResult replan(std::shared_ptr<const core::Breakdown> breakdown,
                      const core::Project& project, const core::Clock& clock,
                      const RunSteps& steps = {});

// Sets the user override of one scene on the plan, then prices and ranks again; the breakdown
// and the rest of the plan (its summary included) stay as they are.
PipelineResult overrideMethodology(const PipelineResult& result, std::string_view sceneId,
                                   core::Methodology methodology, const core::Project& project,
                                   const core::Clock& clock);

// The demo screenplay stretched to feature length, then re-planned.
PipelineResult rescaleDemoResult(const PipelineResult& result, const core::Project& project,
                                 const core::Clock& clock);

// The result with its budget priced again: the selected stage's rates on the LED wall lines, or
// the rate card's tier rates when no catalog stage has the id (or there is none). Stage matches
// stay ranked against the rate card's budget.
PipelineResult priceAtStage(PipelineResult result, const std::optional<std::string>& stageId,
                            const core::Project& project, const core::Clock& clock);

// Stage option id of the first match that is not disqualified, else of the first match.
std::optional<std::string> preferredStageId(const StageMatchList& stages);

}  // namespace orvex::workspace
