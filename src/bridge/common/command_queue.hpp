#pragma once
// Runs commands one at a time, in the order they arrive, on one command thread, so that a shell's
// own thread (the window's event loop, the HTTP workers) never waits for a command to finish.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bridge/common/command_table.hpp"

namespace orvex::bridge {

class CommandQueue {
  public:
    // Called on the command thread with the call's outcome.
    using Done = std::function<void(Outcome)>;

    explicit CommandQueue(const CommandTable& table);
    ~CommandQueue();  // finishes the running command; calls still waiting are answered as refused
    CommandQueue(const CommandQueue&) = delete;
    CommandQueue& operator=(const CommandQueue&) = delete;

    void post(std::string command, Json args, Done done);
    // Runs `task` on the command thread, between commands, once `delayMs` have passed (timers of
    // the workspaces, such as the project's delayed save). Dropped when the queue closes first.
    void postTask(std::function<void()> task, std::int64_t delayMs = 0);
    // Posts and waits for the outcome (for shells whose callers are threads of their own).
    Outcome call(std::string command, Json args);

  private:
    struct Job {
        std::string command;
        Json args;
        Done done;
    };
    struct Timed {
        std::chrono::steady_clock::time_point due;
        std::uint64_t order = 0;
        std::function<void()> task;
    };
    void run();

    const CommandTable& table_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Job> jobs_;
    std::vector<Timed> timed_;  // by due time, then order of posting
    std::uint64_t timedOrder_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace orvex::bridge
