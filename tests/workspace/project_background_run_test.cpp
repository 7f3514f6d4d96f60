// Full runs on the worker: the store stays answerable while the pipeline runs, reports the step
// under way, takes the outcome in on its own thread, and drops the outcome of a superseded run.
#include <gtest/gtest.h>

#include "store_fixture.hpp"
#include "workspace/project_store.hpp"

namespace orvex::workspace {
namespace {

using testing::StoreRig;

// Holds the started work until the test runs it (as the worker thread would, later).
class ManualWorker final : public BackgroundWork {
  public:
    void start(std::function<void()> work) override { jobs.push_back(std::move(work)); }
    void runAll() {
        auto started = std::move(jobs);
        jobs.clear();
        for (auto& job : started) job();
    }
    std::vector<std::function<void()>> jobs;
};

const std::string kOneRoom = "INT. ROOM - DAY\n\nA chair.\n\nMARA\nHello.\n";

struct WorkerRig : StoreRig {
    ManualWorker worker;
    WorkerRig() { store->setBackgroundWork(&worker); }
    void load(const std::string& text) {
        store->loadScript(text, core::ScriptFormat::Fountain, std::nullopt, {.autoRun = true});
    }
    std::optional<RunProgress> progress() const { return store->state().progress; }
};

TEST(BackgroundRun, OtherActionsGoOnWhileTheWorkerRunsAndStepsAreShown) {
    WorkerRig rig;
    rig.load(testing::demoScript());
    EXPECT_EQ(rig->state().status, "running");
    EXPECT_EQ(rig->state().result, nullptr);
    EXPECT_EQ(rig.progress(), (RunProgress{"Parsing script", 1, 5}));
    ASSERT_EQ(rig.worker.jobs.size(), 1u);

    // The store answers while the run waits for the worker; a title typed meanwhile stays.
    rig->setProjectTitle("Tide Line");
    EXPECT_EQ(rig->state().project.title, "Tide Line");
    rig.scheduler.runDue();  // the title's save, made while the run waits

    rig.worker.runAll();
    EXPECT_EQ(rig->state().status, "running");  // nothing is taken in off the store's thread
    std::vector<std::string> steps;
    rig->subscribe([&](const ProjectState& next, const ProjectState&) {
        steps.push_back(next.progress ? next.progress->step : next.status);
    });
    rig.scheduler.runDue();
    EXPECT_EQ(steps,
              (std::vector<std::string>{"Scoring methodology", "Building dual budget",
                                        "Matching LED stages", "Building strategy", "ready"}));
    const ProjectState& s = rig->state();
    EXPECT_EQ(s.progress, std::nullopt);
    ASSERT_NE(s.result, nullptr);
    EXPECT_EQ(s.result->breakdown->scenes.size(), 9u);
    EXPECT_EQ(s.project.title, "Tide Line");
    EXPECT_EQ(s.project.script->pageCount, s.result->breakdown->pageCount);
    EXPECT_EQ(s.selectedSceneId, "scn_001");
}

// The same result as a run made at once on the store's thread.
TEST(BackgroundRun, ResultMatchesARunMadeAtOnce) {
    StoreRig direct;
    direct.runDemo(true);
    WorkerRig rig;
    rig->loadScript(testing::demoScript(), core::ScriptFormat::Fountain, std::nullopt,
                    {.autoRun = true, .scaleDemo = true});
    rig.worker.runAll();
    rig.scheduler.runDue();
    ASSERT_NE(rig->state().result, nullptr);
    EXPECT_EQ(toJson(rig->state())["result"], toJson(direct->state())["result"]);
}

// A newer run, a new script or a reset supersedes the run under way, whether its worker has not
// begun (it then stops at its first step) or has already finished (its outcome is dropped).
TEST(BackgroundRun, SupersededRunsAreDropped) {
    enum class Then { NewerRun, LoadWithoutRun, Reset };
    const struct {
        Then then;
        bool workerFinishedFirst;
        std::string status;
        std::size_t scenes;  // of the result in the end; 0: none
    } cases[] = {
        {Then::NewerRun, false, "ready", 1},      {Then::NewerRun, true, "ready", 1},
        {Then::LoadWithoutRun, false, "idle", 0}, {Then::LoadWithoutRun, true, "idle", 0},
        {Then::Reset, false, "idle", 0},          {Then::Reset, true, "idle", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.then) * 2 + c.workerFinishedFirst);
        WorkerRig rig;
        rig.load(testing::demoScript());
        if (c.workerFinishedFirst) rig.worker.runAll();
        switch (c.then) {
            case Then::NewerRun:
                rig.load(kOneRoom);
                break;
            case Then::LoadWithoutRun:
                rig->loadScript(kOneRoom, core::ScriptFormat::Fountain, std::nullopt, {});
                break;
            case Then::Reset:
                rig->reset();
                break;
        }
        for (int i = 0; i < 3; ++i) {
            rig.worker.runAll();
            rig.scheduler.runDue();
        }
        EXPECT_EQ(rig->state().status, c.status);
        EXPECT_EQ(rig->state().progress, std::nullopt);
        const auto& result = rig->state().result;
        EXPECT_EQ(result ? result->breakdown->scenes.size() : 0u, c.scenes);
    }
}

}  // namespace
}  // namespace orvex::workspace
