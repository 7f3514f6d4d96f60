/*
 * Runs posted commands one at a time on a single worker thread that the constructor starts. post()
 * puts a command and its completion callback in a mutex-guarded deque and wakes the worker through
 * a condition variable. The worker dispatches the command through the table and then calls the
 * callback. call() wraps a post in a promise for callers that block. Once the destructor sets
 * stopping_, new posts are refused at once and queued ones are answered with a refusal.
 */
#include "bridge/command_queue.hpp"

#include <future>

namespace orvex::bridge {

namespace {
constexpr const char* kShuttingDown = "The application is closing.";
}

CommandQueue::CommandQueue(const CommandTable& table) : table_(table) {
    worker_ = std::thread([this] { run(); });
}

CommandQueue::~CommandQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    worker_.join();
}

void CommandQueue::post(std::string command, Json args, Done done) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            jobs_.push_back(Job{std::move(command), std::move(args), std::move(done)});
            ready_.notify_one();
            return;
        }
    }
    done(Outcome::failure(kShuttingDown));
}

Outcome CommandQueue::call(std::string command, Json args) {
    auto promise = std::make_shared<std::promise<Outcome>>();
    auto future = promise->get_future();
    post(std::move(command), std::move(args),
         [promise](Outcome outcome) { promise->set_value(std::move(outcome)); });
    // Blocks until the worker answers, so calling this from a command already running on the
    // worker thread never returns.
    return future.get();
}

void CommandQueue::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job.done(table_.dispatch(job.command, job.args));
    }
    // Answer whatever is still waiting, so that no caller waits forever.
    std::deque<Job> left;
    {
        std::lock_guard lock(mutex_);
        left.swap(jobs_);
    }
    for (auto& job : left) job.done(Outcome::failure(kShuttingDown));
}

}  // namespace orvex::bridge
