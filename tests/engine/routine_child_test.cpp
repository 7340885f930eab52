// `co_await` of child routines: running, resuming the parent, errors.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/time/routine.h"
#include "routine_rig.h"

namespace engine::routine_test {
namespace {

using Events = std::vector<std::string>;

// Deriving from SchedulerRig lets a test pass *this to routines that take the rig.
class RoutineChild : public ::testing::Test, public SchedulerRig {};

// The name is taken by value, so it lives in the routine's own frame and outlasts the caller's
// temporary string. With frames at 0 the routine ends without waiting.
Routine Child(SchedulerRig& rig, std::string name, int frames) {
  rig.Note(name + " begins");
  for (int i = 0; i < frames; ++i) co_await Wait::NextFrame();
  rig.Note(name + " ends");
}

Routine Parent(SchedulerRig& rig) {
  rig.Note("parent begins");
  co_await Child(rig, "child", 2);
  rig.Note("parent after child");
  Routine named = Child(rig, "named", 0);
  co_await named;
  rig.Note("parent after named");
  co_await named;  // already ended: continues at once
  co_await Wait::NextFrame();
  rig.Note("parent ends");
}

TEST_F(RoutineChild, ParentResumesInTheFrameTheChildEnds) {
  RoutineHandle h = scheduler.Start(Parent(*this));
  EXPECT_EQ(Take(), (Events{"parent begins", "child begins"}));
  driver.RunFrames(1);
  EXPECT_TRUE(Take().empty());
  driver.RunFrames(1);
  // The second frame ends the child, and the parent runs on through both awaits of named without
  // using up a frame, until it reaches its own NextFrame.
  EXPECT_EQ(Take(), (Events{"child ends", "parent after child", "named begins", "named ends", "parent after named"}));
  driver.RunFrames(1);
  EXPECT_EQ(Take(), (Events{"parent ends"}));
  EXPECT_FALSE(h.IsRunning());
}

Routine Grandchild(SchedulerRig& rig) {
  co_await Wait::Seconds(0.2);
  rig.Note("grandchild " + std::to_string(rig.time.FrameCount()));
}

Routine Middle(SchedulerRig& rig) {
  co_await Grandchild(rig);
  co_await Wait::NextFrame();
  rig.Note("middle " + std::to_string(rig.time.FrameCount()));
}

TEST_F(RoutineChild, NestedChildrenKeepTheirParentsPlaceInTheOrder) {
  auto top = [](SchedulerRig& rig) -> Routine {
    co_await Middle(rig);
    rig.Note("top " + std::to_string(rig.time.FrameCount()));
  };
  scheduler.Start(top(*this));
  scheduler.Start(Child(*this, "second", 3));
  Take();
  driver.RunFrames(3);
  // 0.2 s is two steps of 0.1 s, so the grandchild ends in frame 2 and the middle one in frame 3,
  // with its parent going on at once. The second routine also ends in frame 3, but after the whole
  // first chain, because it was started later.
  EXPECT_EQ(Take(), (Events{"grandchild 2", "middle 3", "top 3", "second ends"}));
  EXPECT_EQ(scheduler.LiveCount(), 0u);
}

Routine Instant(int& count) {
  ++count;
  co_return;
}

TEST_F(RoutineChild, ManyChildrenThatEndAtOnceDoNotGrowTheStack) {
  // The first loop runs inside Start and the second inside Update after a real wait, so both ways
  // of resuming the parent are covered. If each ended child left a call behind, 100,000 of them
  // could exhaust the stack.
  auto looper = [](SchedulerRig& rig, int& count) -> Routine {
    for (int i = 0; i < 100'000; ++i) co_await Instant(count);
    co_await Child(rig, "waiting child", 1);
    for (int i = 0; i < 100'000; ++i) co_await Instant(count);
    rig.Note("done");
  };
  int count = 0;
  scheduler.Start(looper(*this, count));
  EXPECT_EQ(count, 100'000);
  driver.RunFrames(1);
  EXPECT_EQ(count, 200'000);
  EXPECT_EQ(Take(), (Events{"waiting child begins", "waiting child ends", "done"}));
}

Routine Thrower(int frames) {
  for (int i = 0; i < frames; ++i) co_await Wait::NextFrame();
  throw std::runtime_error("child failed");
}

TEST_F(RoutineChild, AChildsExceptionReachesTheParentsAwait) {
  log::Capture capture;
  auto catching = [](SchedulerRig& rig) -> Routine {
    // With 0 frames the child throws during Start, before it has waited; with 1 it throws during a
    // later Update. The await must rethrow in both cases.
    for (int frames : {0, 1}) {
      try {
        co_await Thrower(frames);
      } catch (const std::runtime_error& e) {
        rig.Note(std::string("caught ") + e.what());
      }
    }
    co_await Wait::NextFrame();
    rig.Note("parent goes on");
  };
  scheduler.Start(catching(*this));
  EXPECT_EQ(Take(), (Events{"caught child failed"}));
  driver.RunFrames(2);
  EXPECT_EQ(Take(), (Events{"caught child failed", "parent goes on"}));
  EXPECT_TRUE(capture.Entries().empty());

  // Not caught by the parent: logged once, for the started routine.
  auto careless = [](SchedulerRig& rig) -> Routine {
    co_await Thrower(1);
    rig.Note("unreachable");
  };
  RoutineHandle h = scheduler.Start(careless(*this));
  driver.RunFrames(1);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(capture.Count(log::Level::ErrorWithStack, "child failed"), 1u);
  EXPECT_EQ(capture.Entries().size(), 1u);
}

}  // namespace
}  // namespace engine::routine_test
