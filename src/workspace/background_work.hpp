#pragma once
// The port for long work (a full pipeline run over a large script): it runs on a worker thread
// while the command thread goes on answering calls. The work touches no workspace state; it
// hands its outcome back to the command thread through the Scheduler (after(0, ...)), where the
// workspace takes it in. The shells give the project store a worker; without one (tests, the
// command line) runs are made at once, on the calling thread.

#include <functional>

namespace orvex::workspace {

class BackgroundWork {
  public:
    virtual ~BackgroundWork() = default;
    // Runs `work` on the worker, after any work started before it.
    virtual void start(std::function<void()> work) = 0;
};

}  // namespace orvex::workspace
