/*
 * Runs queued tasks frame by frame and compares a journal of their starts and ends, each stamped
 * with the frame number. Adding a task only queues it; the driver's frames then let a runner start
 * the batch of that key in priority order, wait out each task's time and lock, and call its end
 * action before the next start. The expected frame numbers are exact, so a change in when a runner
 * yields shows up here.
 */
#include "core/queue_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core_rig.h"
#include "engine/base/log.h"

namespace Tavrix {
namespace {

struct PrizeQueue {};
struct OtherQueue {};
struct PopupLock {};

class QueueManagerTest : public ::testing::Test {
 protected:
  // A task that notes its start and end with the frame number.
  void Add(const std::string& name, float time, int priority, std::optional<TypeKey> lock = std::nullopt,
           TypeKey key = TypeKey::Of<PrizeQueue>()) {
    // The actions hold their own copy of name, because they run frames after Add has returned and
    // its parameter is gone.
    rig.queue.AddToQueue(
        key, [this, name] { Note(name + " start"); }, [this, name] { Note(name + " end"); }, time, lock, priority);
  }
  void Note(const std::string& what) { journal.push_back(what + " @" + std::to_string(rig.time.FrameCount())); }

  core_test::CoreRig rig;
  std::vector<std::string> journal;
};

TEST_F(QueueManagerTest, TasksOfOneFrameRunAFrameLaterInPriorityOrder) {
  Add("two", 0, 2);
  Add("zero", 0, 0);
  Add("one", 0, 1);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(rig.queue.PendingCount(TypeKey::Of<PrizeQueue>()), 3u);
  rig.driver.RunFrames(1);
  // Each task takes at least one frame, even with a time of 0.
  EXPECT_EQ(journal, (std::vector<std::string>{"zero start @1"}));
  // A task's end and the next task's start share a frame, so three tasks of time 0 finish on
  // frames 2, 3 and 4.
  rig.driver.RunFrames(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"zero start @1", "zero end @2", "one start @2", "one end @3",
                                               "two start @3", "two end @4"}));
  EXPECT_EQ(rig.queue.RunningCount(), 0u);
}

TEST_F(QueueManagerTest, TaskAddedDuringTheGatheringFrameJoinsTheBatch) {
  Add("late", 0, 5);
  // Priority -1 puts this task ahead of the one added before it. It has no end action, so the
  // journal shows only its start.
  rig.queue.AddToQueue<PrizeQueue>([this] { Note("early start"); }, nullptr, 0, std::nullopt, -1);
  rig.driver.RunFrames(4);
  EXPECT_EQ(journal, (std::vector<std::string>{"early start @1", "late start @2", "late end @3"}));
  EXPECT_EQ(rig.queue.RunningCount(), 0u);
}

TEST_F(QueueManagerTest, TaskTimeIsWaitedInGameSeconds) {
  Add("slow", 0.35f, 0);
  rig.driver.RunFrames(1);
  rig.driver.RunFrames(3);
  EXPECT_EQ(journal.size(), 1u) << "0.3 s after the start the task is still waiting";
  // A frame is 0.1 s of game time: frame 4 is 0.3 s after the start, short of 0.35 s, and frame 5
  // is the first one past it.
  rig.driver.RunFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"slow start @1", "slow end @5"}));
}

TEST_F(QueueManagerTest, FreeLockBehavesAsNoLock) {
  Add("locked", 0, 0, TypeKey::Of<PopupLock>());
  rig.driver.RunFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"locked start @1", "locked end @2"}));
}

TEST_F(QueueManagerTest, TakenLockHoldsTheTaskAndTheRestOfTheBatch) {
  // The popup task opens a popup that holds its lock until closed.
  rig.queue.AddToQueue<PrizeQueue>(
      [this] {
        rig.locks.Lock<PopupLock>();
        Note("popup open");
      },
      [this] { Note("popup task end"); }, 0.1f, TypeKey::Of<PopupLock>(), 0);
  Add("next", 0, 1);
  rig.driver.RunFrames(10);
  // The task's 0.1 s ran out long ago; only the lock still holds it, and "next" behind it.
  EXPECT_EQ(journal, (std::vector<std::string>{"popup open @1"}));
  rig.locks.Unlock<PopupLock>();  // closed between frames 10 and 11
  rig.driver.RunFrames(3);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"popup open @1", "popup task end @12", "next start @12", "next end @13"}));
}

TEST_F(QueueManagerTest, TaskAddedWhileTheRunnerIsBusyGetsASecondRunner) {
  Add("long", 1.0f, 0);
  rig.driver.RunFrames(2);
  Add("extra", 0, 0);
  EXPECT_EQ(rig.queue.RunningCount(), 2u);
  rig.driver.RunFrames(2);
  // Started within two frames, while the first runner still waits.
  EXPECT_EQ(journal, (std::vector<std::string>{"long start @1", "extra start @3", "extra end @4"}));
  // One second from the start on frame 1 is ten frames, hence the end on frame 11.
  rig.driver.RunFrames(10);
  EXPECT_EQ(journal.back(), "long end @11");
}

TEST_F(QueueManagerTest, KeysRunIndependently) {
  Add("a", 0.5f, 0);
  Add("b", 0, 0, std::nullopt, TypeKey::Of<OtherQueue>());
  rig.driver.RunFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a start @1", "b start @1", "b end @2"}));
}

TEST_F(QueueManagerTest, FailingActionStopsItsRunnerOnly) {
  engine::log::Capture capture;
  rig.queue.AddToQueue<PrizeQueue>([] { throw std::runtime_error("bad start"); }, nullptr, 0);
  Add("skipped", 0, 1);
  Add("other key", 0, 0, std::nullopt, TypeKey::Of<OtherQueue>());
  rig.driver.RunFrames(4);
  EXPECT_EQ(journal, (std::vector<std::string>{"other key start @1", "other key end @2"}));
  EXPECT_TRUE(capture.Contains(engine::log::Level::ErrorWithStack, "bad start"));
  // The key works again afterwards.
  Add("again", 0, 0);
  // Four frames have already run, so this task starts on frame 5 and ends on frame 6.
  rig.driver.RunFrames(2);
  EXPECT_EQ(journal.back(), "again end @6");
}

}  // namespace
}  // namespace Tavrix
