// Start, order of resumption and the three waits, with virtual time.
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

// The fixture is itself the rig, so scheduler, driver, time, Note and Take are in scope by name
// and *this passes wherever a routine takes a SchedulerRig&. GoogleTest builds a new object for
// each test, so no routine or clock carries over.
class RoutineWait : public ::testing::Test, public SchedulerRig {};

// The name is taken by value because the coroutine outlives the call that made it; the rig is only
// referenced and must outlive the routine. With 2 ticks it notes a0 before any wait, then a1 and
// a2 one frame apart, and ends in the same resumption as its last note.
Routine Ticker(SchedulerRig& rig, std::string name, int ticks) {
  rig.Note(name + "0");
  for (int i = 1; i <= ticks; ++i) {
    co_await Wait::NextFrame();
    rig.Note(name + std::to_string(i));
  }
}

TEST_F(RoutineWait, StartRunsUpToTheFirstWaitAndUpdateResumesInStartOrder) {
  RoutineHandle a = scheduler.Start(Ticker(*this, "a", 2));
  EXPECT_EQ(Take(), (Events{"a0"}));
  RoutineHandle b = scheduler.Start(Ticker(*this, "b", 3));
  RoutineHandle c = scheduler.Start(Ticker(*this, "c", 1));
  EXPECT_EQ(Take(), (Events{"b0", "c0"}));
  EXPECT_EQ(scheduler.LiveCount(), 3u);

  driver.RunFrames(1);
  EXPECT_EQ(Take(), (Events{"a1", "b1", "c1"}));
  EXPECT_FALSE(c.IsRunning());
  driver.RunFrames(1);
  EXPECT_EQ(Take(), (Events{"a2", "b2"}));
  driver.RunFrames(2);
  EXPECT_EQ(Take(), (Events{"b3"}));
  EXPECT_FALSE(a.IsRunning());
  EXPECT_FALSE(b.IsRunning());
  EXPECT_EQ(scheduler.LiveCount(), 0u);
}

TEST_F(RoutineWait, ARoutineThatNeverWaitsEndsInsideStart) {
  // Routine lambdas here capture nothing and take parameters instead: parameters are kept in the
  // coroutine frame, while captures stay in the closure object, which a suspended routine could
  // outlive.
  auto instant = [](SchedulerRig& rig) -> Routine {
    rig.Note("ran");
    co_return;
  };
  RoutineHandle h = scheduler.Start(instant(*this));
  EXPECT_EQ(Take(), (Events{"ran"}));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(scheduler.LiveCount(), 0u);
}

TEST_F(RoutineWait, RoutinesStartedDuringUpdateWaitForALaterFrameAndQueueBehind) {
  auto starter = [](SchedulerRig& rig) -> Routine {
    rig.Note("s0");
    co_await Wait::NextFrame();
    // Start runs the new routine up to its first wait right here, so late0 is noted before s1. Its
    // next step is left to the following frame, where late1 comes after t2 because it was started
    // last.
    rig.scheduler.Start(Ticker(rig, "late", 2));
    rig.Note("s1");
    co_await Wait::NextFrame();
    rig.Note("s2");
  };
  scheduler.Start(starter(*this));
  scheduler.Start(Ticker(*this, "t", 3));
  Take();

  driver.RunFrames(1);
  EXPECT_EQ(Take(), (Events{"late0", "s1", "t1"}));
  driver.RunFrames(1);
  EXPECT_EQ(Take(), (Events{"s2", "t2", "late1"}));
}

TEST_F(RoutineWait, AWaitNeverEndsInTheFrameItBegan) {
  driver.RunFrames(1);
  // Started between frames, after this frame has begun: the Update of the
  // same frame leaves it alone.
  scheduler.Start(Ticker(*this, "a", 1));
  Take();
  scheduler.Update();
  EXPECT_TRUE(Take().empty());
  driver.RunFrames(1);
  EXPECT_EQ(Take(), (Events{"a1"}));
}

// Frame (1-based) in whose Update a Wait::Seconds(seconds) begun before
// the first frame ends, at a 0.1 s step.
int FramesUntilSecondsEnds(double seconds, double scale, bool unscaled = false) {
  SchedulerRig rig;
  rig.time.SetTimeScale(scale);
  bool done = false;
  auto waiter = [](double s, bool u, bool& flag) -> Routine {
    co_await (u ? Wait::SecondsUnscaled(s) : Wait::Seconds(s));
    flag = true;
  };
  rig.scheduler.Start(waiter(seconds, unscaled, done));
  // The limit turns a wait that never ends, such as 0.1 s at scale 0, into -1 instead of a hang.
  for (int frame = 1; frame <= 1000; ++frame) {
    rig.driver.RunFrames(1);
    if (done) return frame;
  }
  return -1;
}

TEST(RoutineSeconds, EndsAtTheFirstFrameWhoseElapsedScaledTimeReachesTheWait) {
  struct Case {
    double seconds, scale;
    bool unscaled;
    int frame;
  };
  // At 0.1 s a frame, 0.25 s is first reached at 0.3 s, in frame 3. Scale 2 gives 0.2 s a frame,
  // so 0.5 s is passed at 0.6 s, also in frame 3. Adding 0.1 ten times in doubles falls just short
  // of 1.0, so the 1.0 case also demands that rounding does not push the end to frame 11.
  const Case cases[] = {
      {0.0, 1.0, false, 1},   // 0 resumes on the next frame
      {-3.0, 1.0, false, 1},  // so does a negative time
      {0.1, 1.0, false, 1},  {0.25, 1.0, false, 3}, {0.5, 1.0, false, 5}, {1.0, 1.0, false, 10},
      {0.5, 0.5, false, 10}, {0.5, 2.0, false, 3},  {0.0, 0.0, false, 1}, {0.1, 0.0, false, -1},  // frozen game time
      {0.5, 0.0, true, 5},   {0.5, 3.0, true, 5},  // real time ignores the scale
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FramesUntilSecondsEnds(c.seconds, c.scale, c.unscaled), c.frame)
        << c.seconds << " s at scale " << c.scale << (c.unscaled ? " unscaled" : "");
  }
}

TEST_F(RoutineWait, TimeScaleZeroHoldsSecondsButNotNextFrame) {
  auto sleeper = [](SchedulerRig& rig) -> Routine {
    co_await Wait::Seconds(0.3);
    rig.Note("woke");
  };
  auto counter = [](int& frames) -> Routine {
    for (;;) {
      co_await Wait::NextFrame();
      ++frames;
    }
  };
  int frames = 0;
  scheduler.Start(sleeper(*this));
  scheduler.Start(counter(frames));
  driver.RunFrames(2);  // 0.2 s of game time
  time.SetTimeScale(0);
  driver.RunFrames(20);
  // The sleeper keeps the 0.2 s it has gathered through the freeze, so a single frame at scale 1
  // completes its 0.3 s. The counter gets 2 + 20 resumptions.
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(frames, 22);
  time.SetTimeScale(1);
  driver.RunFrames(1);
  EXPECT_EQ(Take(), (Events{"woke"}));
}

TEST_F(RoutineWait, SecondsCountsFromWhenTheWaitBegins) {
  auto looper = [](SchedulerRig& rig) -> Routine {
    for (;;) {
      co_await Wait::Seconds(0.3);
      rig.Note(std::to_string(rig.time.FrameCount()));
    }
  };
  scheduler.Start(looper(*this));
  driver.RunFrames(10);
  // Each pass begins its wait in the frame that ended the previous one, so three steps of 0.1 s
  // separate the notes. Frame 10 leaves the fourth wait unfinished.
  EXPECT_EQ(Take(), (Events{"3", "6", "9"}));
}

TEST_F(RoutineWait, UntilContinuesAtOnceWhenTheConditionAlreadyHolds) {
  int checks = 0;
  auto routine = [](SchedulerRig& rig, int& n) -> Routine {
    co_await Wait::Until([&n] {
      ++n;
      return true;
    });
    rig.Note("through");
    co_await Wait::Until(nullptr);  // empty: counts as holding
    rig.Note("empty");
  };
  scheduler.Start(routine(*this, checks));
  // No frame has run: both waits passed inside Start, without suspending the routine.
  EXPECT_EQ(Take(), (Events{"through", "empty"}));
  EXPECT_EQ(checks, 1);
}

TEST_F(RoutineWait, UntilIsCheckedOncePerFrameAndEndsInTheFrameItHolds) {
  int checks = 0;
  bool open = false;
  auto routine = [](SchedulerRig& rig, int& n, bool& gate) -> Routine {
    co_await Wait::Until([&] {
      ++n;
      return gate;
    });
    rig.Note("frame " + std::to_string(rig.time.FrameCount()));
  };
  scheduler.Start(routine(*this, checks, open));
  // The first check happens inside Start. Four closed frames bring the count to 5, the check in
  // frame 5 succeeds as the sixth, and the last two frames make none.
  EXPECT_EQ(checks, 1);
  driver.RunFrames(4);
  EXPECT_EQ(checks, 5);
  open = true;
  driver.RunFrames(3);
  EXPECT_EQ(Take(), (Events{"frame 5"}));
  EXPECT_EQ(checks, 6);
}

TEST_F(RoutineWait, UntilSeesChangesMadeEarlierInTheSameUpdate) {
  bool flag = false;
  auto setter = [](bool& f) -> Routine {
    co_await Wait::NextFrame();
    f = true;
  };
  auto waiter = [](SchedulerRig& rig, bool& f) -> Routine {
    co_await Wait::Until([&f] { return f; });
    rig.Note("frame " + std::to_string(rig.time.FrameCount()));
  };
  // The order of these two starts matters: the setter resumes first, so the waiter's check in the
  // same Update finds the flag set. Started the other way round, the waiter would end in frame 2.
  scheduler.Start(setter(flag));
  scheduler.Start(waiter(*this, flag));
  driver.RunFrames(1);
  EXPECT_EQ(Take(), (Events{"frame 1"}));
}

TEST_F(RoutineWait, AnExceptionFromAnUntilConditionSurfacesAtTheAwait) {
  log::Capture capture;
  int frames = 0;
  auto catcher = [](SchedulerRig& rig, int& f) -> Routine {
    try {
      co_await Wait::Until([&f]() -> bool {
        if (f == 2) throw std::runtime_error("gate broke");
        return false;
      });
    } catch (const std::runtime_error& e) {
      rig.Note(std::string("caught ") + e.what());
    }
  };
  auto uncaught = [](int& f) -> Routine {
    co_await Wait::Until([&f]() -> bool {
      if (f == 3) throw std::runtime_error("no gate");
      return false;
    });
  };
  auto count = [](int& f) -> Routine {
    for (;;) {
      ++f;
      co_await Wait::NextFrame();
    }
  };
  // The counter starts first, so its increment precedes both checks in each frame. It stands at 1
  // after Start, 2 in frame 1, where the catcher's condition throws, and 3 in frame 2, where the
  // other one does. The uncaught exception ends only its own routine and is logged once, while the
  // counter goes on.
  RoutineHandle counter = scheduler.Start(count(frames));
  RoutineHandle a = scheduler.Start(catcher(*this, frames));
  RoutineHandle b = scheduler.Start(uncaught(frames));
  driver.RunFrames(3);
  EXPECT_EQ(Take(), (Events{"caught gate broke"}));
  EXPECT_FALSE(a.IsRunning());
  EXPECT_FALSE(b.IsRunning());
  EXPECT_TRUE(counter.IsRunning());
  EXPECT_EQ(capture.Count(log::Level::ErrorWithStack, "no gate"), 1u);
}

}  // namespace
}  // namespace engine::routine_test
