// The project store: the full pipeline run.
#include <exception>

#include "core/common/time_format.hpp"
#include "core/common/utf8.hpp"
#include "workspace/project_pipeline.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {

PipelineResult ProjectStore::computeRun(const ProjectState& s, const core::Project& project,
                                        bool scaleDemo) {
    PipelineResult result = runFullPipeline(s.scriptText, s.scriptFormat, project, clock_,
                                            s.printedPages.get(), s.confirmedLocations);
    if (scaleDemo) result = rescaleDemoResult(result, project, clock_);
    return result;
}

void ProjectStore::runAnalysis(bool scaleDemo) {
    if (core::trimJs(state_.scriptText).empty()) {
        update([](ProjectState& s) {
            s.status = std::string(kStatusError);
            s.error = std::string(kBlankScriptError);
        });
        return;
    }
    update([](ProjectState& s) {
        s.status = std::string(kStatusRunning);
        s.error.reset();
    });
    ProjectState next = state_;
    try {
        const std::string now = core::isoNow(clock_);
        core::Project project = next.project;
        project.updatedAt = now;
        project.script = core::ScriptInfo{
            next.fileName.value_or(std::string(kDefaultScriptFileName)), next.scriptFormat, 0, now};
        PipelineResult result = computeRun(next, project, scaleDemo);
        project.script->pageCount = result.breakdown->pageCount;
        next.project = std::move(project);
        next.selectedStageId = preferredStageId(*result.stages);
        auto [ledger, cost] = economicsForRun(next);
        storeResult(next, std::move(result), ledger, std::move(cost));
        const core::Breakdown& breakdown = *next.result->breakdown;
        next.selectedSceneId = breakdown.scenes.empty()
                                   ? std::nullopt
                                   : std::optional<std::string>(breakdown.scenes.front().id);
        next.status = std::string(kStatusReady);
        lastRunScaled_ = scaleDemo;
        editedSceneIds_.clear();
        markDirty(next);
        refreshPrevizIn(next, &state_);
    } catch (const std::exception& e) {
        const std::string message = e.what();
        update([&](ProjectState& s) {
            s.status = std::string(kStatusError);
            s.error = message.empty() ? std::string(kPipelineFailed) : message;
        });
        return;
    } catch (...) {
        update([](ProjectState& s) {
            s.status = std::string(kStatusError);
            s.error = std::string(kPipelineFailed);
        });
        return;
    }
    publish(std::move(next));
}

}  // namespace orvex::workspace
