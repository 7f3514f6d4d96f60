#pragma once
// The timer port: runs a task later on the thread that runs the workspace's actions. The shells
// post the task onto their command thread; tests run due tasks by hand.

#include <cstdint>
#include <functional>

namespace orvex::workspace {

class Scheduler {
  public:
    virtual ~Scheduler() = default;
    virtual void after(std::int64_t delayMs, std::function<void()> task) = 0;
};

}  // namespace orvex::workspace
