/*
 * Hands timer tasks to the attached queue, or holds them until attach is called.
 */
#include "bridge/common/queue_scheduler.hpp"

namespace orvex::bridge {

void QueueScheduler::attach(CommandQueue* queue) {
    std::lock_guard lock(mutex_);
    queue_ = queue;
    if (!queue_) return;
    // Held tasks are posted in the order they were scheduled.
    for (auto& [delay, task] : waiting_) queue_->postTask(std::move(task), delay);
    waiting_.clear();
}

void QueueScheduler::after(std::int64_t delayMs, std::function<void()> task) {
    std::lock_guard lock(mutex_);
    if (queue_) {
        queue_->postTask(std::move(task), delayMs);
    } else {
        waiting_.emplace_back(delayMs, std::move(task));
    }
}

}  // namespace orvex::bridge
