#include "bridge/common/worker_thread.hpp"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

namespace orvex::bridge {
namespace {

// Work runs away from the caller's thread, one job after another in the order started.
TEST(WorkerThread, RunsJobsInOrderOffTheCallersThread) {
    std::vector<int> order;  // written by the worker only, read after the last job
    std::vector<std::thread::id> threads;
    std::promise<void> last;
    {
        WorkerThread worker;
        for (int i = 0; i < 3; ++i) {
            worker.start([&order, &threads, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        }
        worker.start([&last] { last.set_value(); });
        last.get_future().wait();
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(threads.size(), 3u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[1], threads[0]);
    EXPECT_EQ(threads[2], threads[0]);
}

}  // namespace
}  // namespace orvex::bridge
