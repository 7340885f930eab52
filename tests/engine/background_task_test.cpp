// Work handed to a BackgroundTask runs off the calling thread, and what it
// logged reaches the log on the thread that takes the result, in order.

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

#include "engine/base/background_task.h"
#include "engine/base/log.h"

namespace engine {
namespace {

TEST(BackgroundTask, RunsOffTheCallerAndReplaysItsLinesOnTake) {
  log::Capture capture;
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  const std::thread::id caller = std::this_thread::get_id();
  BackgroundTask<std::thread::id> task([open] {
    open.wait();
    log::Info("first line of the work");
    log::ErrorWithStack("second line of the work");
    return std::this_thread::get_id();
  });
  // Not ready until the work may go on: the caller is never held up by it.
  EXPECT_FALSE(task.Ready());
  gate.set_value();
  while (!task.Ready()) std::this_thread::yield();
  // Nothing is logged from the worker's thread.
  EXPECT_TRUE(capture.Entries().empty());

  const std::thread::id worker = task.Take();
  EXPECT_NE(worker, caller);
  ASSERT_EQ(capture.Entries().size(), 2u);
  EXPECT_EQ(capture.Entries()[0].text, "first line of the work");
  EXPECT_EQ(capture.Entries()[1].level, log::Level::ErrorWithStack);
  EXPECT_FALSE(capture.Entries()[1].stack.empty());
}

}  // namespace
}  // namespace engine
