// Jobs off the frame thread run in the order posted.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "engine/base/background_queue.h"

namespace engine {
namespace {

TEST(BackgroundQueueTest, JobsRunInOrderAndWaitIdleWaitsForThem) {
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
