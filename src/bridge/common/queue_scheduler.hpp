#pragma once
// The workspaces' timer port over a shell's command queue: a scheduled task runs on the command
// thread, between commands. Tasks scheduled before a queue is attached wait for it.

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "bridge/common/command_queue.hpp"
#include "workspace/scheduler.hpp"

namespace orvex::bridge {

class QueueScheduler final : public workspace::Scheduler {
  public:
    // Null detaches (tasks scheduled afterwards wait for the next queue).
    void attach(CommandQueue* queue);
    void after(std::int64_t delayMs, std::function<void()> task) override;

  private:
    std::mutex mutex_;
    CommandQueue* queue_ = nullptr;
    std::vector<std::pair<std::int64_t, std::function<void()>>> waiting_;
};

}  // namespace orvex::bridge
