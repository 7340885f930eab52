// Work off the calling thread: every index once, jobs in order.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/base/workers.h"

namespace engine {
namespace {

TEST(WorkersTest, ParallelForRunsEveryIndexOnce) {
  for (const size_t count : {0u, 1u, 7u, 500u}) {
    std::vector<std::atomic<int>> runs(count);
    ParallelFor(count, 6, [&](size_t i) { ++runs[i]; });
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << count << " jobs, index " << i;
  }
}

TEST(WorkersTest, BackgroundJobsRunInOrderAndWaitIdleWaitsForThem) {
  BackgroundQueue queue;
  std::mutex mutex;
  std::vector<int> order;
  for (int i = 0; i < 50; ++i) {
    queue.Post([&, i] {
      std::lock_guard lock(mutex);
      order.push_back(i);
    });
  }
  queue.WaitIdle();
  EXPECT_EQ(queue.Pending(), 0u);
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
  // After a stop, jobs run inline.
  queue.Stop();
  bool ran = false;
  queue.Post([&] { ran = true; });
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace engine
