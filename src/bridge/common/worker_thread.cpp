/*
 * Runs started jobs, one at a time in FIFO order, on a single thread created in the constructor.
 */
#include "bridge/common/worker_thread.hpp"

namespace orvex::bridge {

WorkerThread::WorkerThread() : thread_([this] { run(); }) {}

WorkerThread::~WorkerThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Pending jobs are cleared under the lock, so only the job already running finishes before
        // join.
        jobs_.clear();
    }
    ready_.notify_all();
    thread_.join();
}

void WorkerThread::start(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        // Work started during or after destruction is dropped.
        if (stopping_) return;
        jobs_.push_back(std::move(work));
    }
    ready_.notify_one();
}

void WorkerThread::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // stopping_ is checked before the queue, so no queued job runs once stopping begins.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace orvex::bridge
