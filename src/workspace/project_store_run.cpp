// The project store: the full pipeline run, made at once or on the worker.
#include <exception>

#include "core/common/time_format.hpp"
#include "core/common/utf8.hpp"
#include "workspace/project_pipeline.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {

namespace {

// Runs `step`: the failure's text when it throws ("Pipeline failed" when it has none), empty
// when it does not. A superseded run is not a failure: it goes on up.
template <class Step>
std::string failureOf(Step&& step) {
    // RunSuperseded is rethrown, so the caller abandons the run instead of reporting it as an
    // error.
    try {
        step();
        return {};
    } catch (const RunSuperseded&) {
        throw;
    } catch (const std::exception& e) {
        const std::string message = e.what();
        return message.empty() ? std::string(kPipelineFailed) : message;
    } catch (...) {
        return std::string(kPipelineFailed);
    }
}

}  // namespace

// Runs the whole pipeline, then rescales the result when scaleDemo is set; exceptions pass through
// to the caller.
PipelineResult ProjectStore::computeRun(const std::string& text, core::ScriptFormat format,
                                        const core::PrintedPages* printed,
                                        const std::vector<core::ConfirmedLocation>& locations,
                                        const core::Project& project, bool scaleDemo,
                                        const core::Clock& clock, const RunSteps& steps) {
    PipelineResult result =
        runFullPipeline(text, format, project, clock, printed, locations, steps);
    if (scaleDemo) result = rescaleDemoResult(result, project, clock);
    return result;
}

// Progress counts from 1: the step's enum index plus one, out of kRunStepCount.
void ProjectStore::showRunStep(RunStep step) {
    update([step](ProjectState& s) {
        s.progress =
            RunProgress{std::string(runStepLabel(step)), static_cast<int>(step) + 1, kRunStepCount};
    });
}

// Sets the error status, drops the progress bar and keeps the message for display.
void ProjectStore::failRun(const std::string& message) {
    update([&](ProjectState& s) {
        s.status = std::string(kStatusError);
        s.progress.reset();
        s.error = message;
    });
}

// Works on a copy of the state and publishes it only when every step succeeds. If any step throws,
// the copy is discarded and the run is reported as failed.
void ProjectStore::finishRun(const core::Project& project, PipelineResult result, bool scaleDemo) {
    ProjectState next = state_;
    const std::string failure = failureOf([&] {
        // The run's time and script record over the project as it is now (its title may have
        // changed while the worker ran).
        next.project.updatedAt = project.updatedAt;
        next.project.script = project.script;
        next.project.script->pageCount = result.breakdown->pageCount;
        std::set<std::string> edited;
        // Must run before storeResult: it rewrites `result` with the carried work and reads
        // state_.result as the previous run.
        const bool carried = takeInDraft(next, result, edited);
        // The stage choice resets to the preferred stage of the new run, since old stage ids may
        // not exist in it.
        next.selectedStageId = preferredStageId(*result.stages);
        auto [ledger, cost] = economicsForRun(next);
        storeResult(next, std::move(result), ledger, std::move(cost));
        const core::Breakdown& breakdown = *next.result->breakdown;
        // Selection moves to the first scene, or to none when the breakdown has no scenes.
        next.selectedSceneId = breakdown.scenes.empty()
                                   ? std::nullopt
                                   : std::optional<std::string>(breakdown.scenes.front().id);
        next.status = std::string(kStatusReady);
        next.progress.reset();
        lastRunScaled_ = scaleDemo;
        // The edited set from the carry-over is kept only when work was carried; otherwise no
        // scene counts as edited.
        editedSceneIds_ = carried ? std::move(edited) : std::set<std::string>();
        markDirty(next);
        // state_ is still the state from before the run, since `next` is not yet published.
        refreshPrevizIn(next, &state_);
    });
    if (!failure.empty()) return failRun(failure);
    publish(std::move(next));
}

// supersedeRun comes first, so an earlier run still in flight sees it is no longer the newest,
// even if this one stops at the blank check.
void ProjectStore::runAnalysis(bool scaleDemo) {
    const std::uint64_t run = supersedeRun();
    // A script that is empty after trimming fails at once without starting the pipeline.
    if (core::trimJs(state_.scriptText).empty()) {
        update([](ProjectState& s) {
            s.status = std::string(kStatusError);
            s.progress.reset();
            s.error = std::string(kBlankScriptError);
        });
        return;
    }
    update([](ProjectState& s) {
        s.status = std::string(kStatusRunning);
        s.progress = RunProgress{std::string(runStepLabel(RunStep::Parse)), 1, kRunStepCount};
        s.error.reset();
    });
    const std::string now = core::isoNow(clock_);
    core::Project project = state_.project;
    project.updatedAt = now;
    // The page count starts at 0; finishRun fills it from the breakdown.
    project.script = core::ScriptInfo{state_.fileName.value_or(std::string(kDefaultScriptFileName)),
                                      state_.scriptFormat, 0, now};

    // Without a worker and a scheduler, the run happens synchronously on this thread.
    if (!background_ || !scheduler_) {
        PipelineResult result;
        const std::string failure =
            failureOf([&] { result = computeRun(state_, project, scaleDemo); });
        if (!failure.empty()) return failRun(failure);
        finishRun(project, std::move(result), scaleDemo);
        return;
    }

    // On the worker: the pipeline over copies of the inputs. Progress and the outcome come back
    // as tasks on this thread, each taken in only while this is still the newest run.
    struct Outcome {
        PipelineResult result;
        std::string failure;
    };
    Scheduler* scheduler = scheduler_;
    const core::Clock* clock = &clock_;
    std::weak_ptr<bool> alive = alive_;
    auto latest = latestRun_;
    // `current` checks alive before reading latestRun_ through `this`, so a task arriving after
    // the store is gone returns without touching it.
    auto current = [this, alive, run] { return !alive.expired() && *latestRun_ == run; };
    background_->start([this, scheduler, clock, latest, current, run, scaleDemo, project,
                        text = state_.scriptText, format = state_.scriptFormat,
                        printed = state_.printedPages, locations = state_.confirmedLocations] {
        // Returning false tells the pipeline a newer run has started. Parse is not posted because
        // runAnalysis already shows it.
        const RunSteps steps = [&](RunStep step) {
            if (*latest != run) return false;
            if (step != RunStep::Parse)
                scheduler->after(0, [this, current, step] {
                    if (current()) showRunStep(step);
                });
            return true;
        };
        // The outcome is shared so the task posted back owns it after the worker's lambda returns.
        auto outcome = std::make_shared<Outcome>();
        try {
            outcome->failure = failureOf([&] {
                outcome->result = computeRun(text, format, printed.get(), locations, project,
                                             scaleDemo, *clock, steps);
            });
        } catch (const RunSuperseded&) {
            // Superseded on the worker: nothing is posted back.
            return;
        }
        // Back on the scheduler's thread, the outcome is dropped when the store is gone or a newer
        // run has started.
        scheduler->after(0, [this, current, outcome, project, scaleDemo] {
            if (!current()) return;
            if (!outcome->failure.empty()) return failRun(outcome->failure);
            finishRun(project, std::move(outcome->result), scaleDemo);
        });
    });
}

}  // namespace orvex::workspace
