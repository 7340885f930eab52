// Work handed to a BackgroundTask runs off the calling thread, and what it
// logged reaches the log on the thread that takes the result, in order.

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <stdexcept>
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

// A result that notes, each time the worker moves it, whether the work still
// counted as running then.
struct Watched {
  static inline std::thread::id caller;
  static inline int movesUncounted = 0;  // only the worker writes, before the test reads

  Watched() = default;
  Watched(Watched&& other) noexcept : value(other.value) { Note(); }
  Watched& operator=(Watched&& other) noexcept {
    value = other.value;
    Note();
    return *this;
  }
  static void Note() {
    if (std::this_thread::get_id() == caller) return;
    std::lock_guard lock(detail::Running().mutex);
    if (detail::Running().running == 0) ++movesUncounted;
  }
  int value = 0;
};

// A frame loop waits in WaitForBackgroundWork and then polls Ready(): the
// work must count as running until its result is in place, or a loop on a
// busy machine sees neither running work nor a result and spins through
// its frames.
TEST(BackgroundTask, CountsAsRunningUntilItsResultIsInPlace) {
  Watched::caller = std::this_thread::get_id();
  Watched::movesUncounted = 0;
  BackgroundTask<Watched> task([] {
    Watched made;
    made.value = 7;
    return made;
  });
  WaitForBackgroundWork(std::chrono::seconds(30));
  EXPECT_TRUE(task.Ready());
  EXPECT_EQ(task.Take().value, 7);
  EXPECT_EQ(Watched::movesUncounted, 0);
}

TEST(BackgroundTask, AnExceptionOfTheWorkIsThrownByTake) {
  BackgroundTask<int> task([]() -> int { throw std::runtime_error("sheet too odd"); });
  WaitForBackgroundWork(std::chrono::seconds(30));
  ASSERT_TRUE(task.Ready());
  EXPECT_THROW(task.Take(), std::runtime_error);
}

}  // namespace
}  // namespace engine
