/*
 * Runs the analysis chain as pure functions: parse the script, confirm locations, plan
 * methodologies, then price a budget, rank LED stages against it and build a strategy. Each record
 * is wrapped in a shared pointer to a const value, so later calls such as a methodology override
 * or a stage repricing reuse the untouched records and replace only what they recompute. An
 * optional step callback is asked before each step, and a false answer aborts the run by throwing
 * RunSuperseded, which the caller must catch.
 */
#include "workspace/project_pipeline.hpp"

#include "core/analysis/demo_rescale.hpp"
#include "core/analysis/location_merges.hpp"
#include "core/analysis/parser.hpp"
#include "core/analysis/planner.hpp"
#include "core/economics/budget.hpp"
#include "core/economics/rate_card.hpp"
#include "core/economics/stage_matching.hpp"
#include "core/economics/strategy.hpp"

namespace orvex::workspace {

namespace {

// A null callback means the run cannot be stopped; otherwise a false answer throws before the
// step's work starts, so no partial result is returned.
void begin(const RunSteps& steps, RunStep step) {
    if (steps && !steps(step)) throw RunSuperseded();
}

// Stage matches: requirements from the volume work, ranked against the catalog.
StageMatchList rankStageMatches(const core::Breakdown& breakdown, const core::MethodologyPlan& plan,
                                const core::Budget& budget, const core::Project& project,
                                const core::Clock& clock) {
    // The requirements read the priced budget, which is why stage ranking has to run after the
    // budget is built.
    const core::StageRequirements requirements = core::deriveStageRequirements(
        breakdown, plan, budget, {.regions = core::stageRegionsFor(project)});
    return core::rankStages(requirements, core::stageCatalog(), clock);
}

// Budget, stage matches and strategy over a breakdown and plan.
PipelineResult priceAndRank(std::shared_ptr<const core::Breakdown> breakdown,
                            std::shared_ptr<const core::MethodologyPlan> plan,
                            const core::Project& project, const core::Clock& clock,
                            const RunSteps& steps = {}) {
    PipelineResult result;
    begin(steps, RunStep::Budget);
    auto budget = std::make_shared<const core::Budget>(
        core::buildBudget(*breakdown, *plan, core::kRateCard, project, clock));
    begin(steps, RunStep::Stages);
    result.stages = std::make_shared<const StageMatchList>(
        rankStageMatches(*breakdown, *plan, *budget, project, clock));
    begin(steps, RunStep::Strategy);
    result.strategy =
        std::make_shared<const StrategyRecord>(core::buildStrategy(project, *budget, clock));
    // The budget is moved into the result only after the strategy is built, because both the stage
    // ranking and the strategy read it through the local pointer.
    result.budget = std::move(budget);
    result.breakdown = std::move(breakdown);
    result.plan = std::move(plan);
    return result;
}

}  // namespace

std::string_view runStepLabel(RunStep step) {
    switch (step) {
        case RunStep::Parse:
            return "Parsing script";
        case RunStep::Plan:
            return "Scoring methodology";
        case RunStep::Budget:
            return "Building dual budget";
        case RunStep::Stages:
            return "Matching LED stages";
        case RunStep::Strategy:
            return "Building strategy";
    }
    // Reached only for a value outside the listed steps, such as a cast integer, and gives an
    // empty label.
    return "";
}

PipelineResult replan(std::shared_ptr<const core::Breakdown> breakdown,
                      const core::Project& project, const core::Clock& clock,
                      const RunSteps& steps) {
    begin(steps, RunStep::Plan);
    auto plan = std::make_shared<const core::MethodologyPlan>(core::planMethodology(
        *breakdown, project.preferences, core::planningContextFor(project), clock));
    return priceAndRank(std::move(breakdown), std::move(plan), project, clock, steps);
}

PipelineResult runFullPipeline(std::string_view text, core::ScriptFormat format,
                               const core::Project& project, const core::Clock& clock,
                               const core::PrintedPages* printed,
                               const std::vector<core::ConfirmedLocation>& locations,
                               const RunSteps& steps) {
    begin(steps, RunStep::Parse);
    const core::AnalyseOptions options{.pageLength = core::pageLengthOf(project),
                                       .printed = printed};
    core::Breakdown breakdown = core::analyse(text, format, project.id, clock, options);
    // Confirmed locations are applied while the breakdown is still mutable, before it is frozen
    // behind a const shared pointer.
    if (!locations.empty()) core::confirmLocations(breakdown, locations);
    return replan(std::make_shared<const core::Breakdown>(std::move(breakdown)), project, clock,
                  steps);
}

PipelineResult overrideMethodology(const PipelineResult& result, std::string_view sceneId,
                                   core::Methodology methodology, const core::Project& project,
                                   const core::Clock& clock) {
    auto plan = std::make_shared<const core::MethodologyPlan>(
        core::setUserOverride(*result.plan, sceneId, methodology));
    // Reuses the existing breakdown pointer and passes no step callback, so this path cannot be
    // superseded.
    return priceAndRank(result.breakdown, std::move(plan), project, clock);
}

PipelineResult rescaleDemoResult(const PipelineResult& result, const core::Project& project,
                                 const core::Clock& clock) {
    return replan(std::make_shared<const core::Breakdown>(core::rescaleDemo(*result.breakdown)),
                  project, clock);
}

PipelineResult priceAtStage(PipelineResult result, const std::optional<std::string>& stageId,
                            const core::Project& project, const core::Clock& clock) {
    const core::StageOption* stage = stageId ? core::findStage(*stageId) : nullptr;
    // Only the budget is replaced; stages and strategy keep the values computed from the rate-card
    // budget.
    result.budget = std::make_shared<const core::Budget>(
        core::buildBudget(*result.breakdown, *result.plan, core::kRateCard, project, clock, stage));
    return result;
}

std::optional<std::string> preferredStageId(const StageMatchList& stages) {
    // Example: matches [A disqualified, B, C] give B; if all three are disqualified the first, A,
    // is returned; an empty list gives nothing.
    if (stages.empty()) return std::nullopt;
    for (const core::StageMatch& match : stages) {
        if (!match.disqualified) return match.option.id;
    }
    return stages.front().option.id;
}

}  // namespace orvex::workspace
