#pragma once
// One worker thread for the workspaces' long work (full pipeline runs): jobs run one after
// another, in the order they were started, away from the command thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "workspace/background_work.hpp"

namespace orvex::bridge {

class WorkerThread final : public workspace::BackgroundWork {
  public:
    WorkerThread();
    // Finishes the job under way; jobs not yet begun are dropped.
    ~WorkerThread() override;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void start(std::function<void()> work) override;

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace orvex::bridge
