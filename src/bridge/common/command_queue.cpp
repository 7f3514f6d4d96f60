/*
 * Runs posted commands and timed tasks one at a time on a single worker thread that the
 * constructor starts. Commands wait in a FIFO deque, and timed tasks wait in a vector sorted by
 * due time, then by posting order. Both share one mutex and one condition variable. The worker
 * runs a due task before any waiting command; otherwise it takes the oldest command, and otherwise
 * it sleeps until woken or until the earliest due time. Once stopping_ is set, posts are refused
 * and waiting commands are answered with a refusal.
 */
#include "bridge/common/command_queue.hpp"

#include <algorithm>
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

void CommandQueue::postTask(std::function<void()> task, std::int64_t delayMs) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    // A zero or negative delay makes the task due at once; timedOrder_ breaks ties, so tasks with
    // equal due times run in posting order.
    Timed timed{std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs),
                timedOrder_++, std::move(task)};
    // upper_bound finds the insertion point, which keeps timed_ sorted without re-sorting the
    // whole vector.
    const auto at =
        std::upper_bound(timed_.begin(), timed_.end(), timed, [](const Timed& a, const Timed& b) {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
    timed_.insert(at, std::move(timed));
    ready_.notify_one();
}

Outcome CommandQueue::call(std::string command, Json args) {
    auto promise = std::make_shared<std::promise<Outcome>>();
    auto future = promise->get_future();
    post(std::move(command), std::move(args),
         [promise](Outcome outcome) { promise->set_value(std::move(outcome)); });
    return future.get();
}

void CommandQueue::run() {
    for (;;) {
        Job job;
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            for (;;) {
                if (stopping_) break;
                const auto now = std::chrono::steady_clock::now();
                if (!timed_.empty() && timed_.front().due <= now) {
                    task = std::move(timed_.front().task);
                    timed_.erase(timed_.begin());
                    break;
                }
                if (!jobs_.empty()) {
                    job = std::move(jobs_.front());
                    jobs_.pop_front();
                    break;
                }
                if (timed_.empty()) {
                    // The wait has no predicate, so every wake, spurious or not, goes round the
                    // loop and rechecks stopping_, timed_ and jobs_.
                    ready_.wait(lock);
                } else {
                    ready_.wait_until(lock, timed_.front().due);
                }
            }
            if (stopping_) break;
        }
        if (task) {
            task();
        } else {
            job.done(table_.dispatch(job.command, job.args));
        }
    }
    // Answer whatever is still waiting, so that no caller waits forever.
    std::deque<Job> left;
    {
        std::lock_guard lock(mutex_);
        left.swap(jobs_);
    }
    // Timed tasks still pending are not run; they are dropped along with timed_.
    for (auto& job : left) job.done(Outcome::failure(kShuttingDown));
}

}  // namespace orvex::bridge
