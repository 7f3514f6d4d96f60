#pragma once
// Runs commands one at a time, in the order they arrive, on one command thread, so that a shell's
// own thread (the window's event loop, the HTTP workers) never waits for a command to finish.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "bridge/command_table.hpp"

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
    // Posts and waits for the outcome (for shells whose callers are threads of their own).
    Outcome call(std::string command, Json args);

  private:
    struct Job {
        std::string command;
        Json args;
        Done done;
    };
    void run();

    const CommandTable& table_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace orvex::bridge
