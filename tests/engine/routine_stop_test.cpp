// Stopping routines: handles, self-stop, stop during Update, owners, the
// scheduler going away, and exceptions ending one routine only.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/time/routine.h"
#include "routine_rig.h"

namespace engine::routine_test {
namespace {

using Events = std::vector<std::string>;

class RoutineStop : public ::testing::Test, public SchedulerRig {};

// The guard lives in the routine's frame, so destroyed goes up when that frame is freed. The first
// run, inside Start, only reaches the wait; the name is noted from the next frame on.
Routine Forever(SchedulerRig& rig, std::string name, int& destroyed) {
  DestroyCounter guard(destroyed);
  for (;;) {
    co_await Wait::NextFrame();
    rig.Note(name);
  }
}

TEST_F(RoutineStop, StopFreesTheFrameAtOnceAndTheHandleStaysSafe) {
  int destroyed = 0;
  RoutineHandle a = scheduler.Start(Forever(*this, "a", destroyed));
  RoutineHandle b = scheduler.Start(Forever(*this, "b", destroyed));
  RoutineHandle copy = a;
  driver.RunFrames(1);
  EXPECT_EQ(Take(), (Events{"a", "b"}));

  // Stopped from outside, while suspended, the routine can be freed within the call. The copy
  // refers to the same routine and must see the end too.
  a.Stop();
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_FALSE(copy.IsRunning());
  EXPECT_EQ(scheduler.LiveCount(), 1u);
  copy.Stop();  // no-op on an ended routine
  RoutineHandle().Stop();
  EXPECT_FALSE(RoutineHandle().IsRunning());
  driver.RunFrames(1);
  EXPECT_EQ(Take(), (Events{"b"}));

  scheduler.StopAll();
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(scheduler.LiveCount(), 0u);
  driver.RunFrames(1);
  EXPECT_TRUE(Take().empty());
}

TEST_F(RoutineStop, SelfStopEndsTheRoutineAtItsNextAwait) {
  int destroyed = 0;
  RoutineHandle self;
  // The handle is passed by reference because it is assigned only after Start returns; the wait
  // before Stop makes sure that it is filled by then. The frame cannot be freed while its own code
  // runs, so IsRunning turns false at once but the frame goes at the next await.
  auto routine = [](SchedulerRig& rig, RoutineHandle& me, int& d) -> Routine {
    DestroyCounter guard(d);
    co_await Wait::NextFrame();
    me.Stop();
    rig.Note(me.IsRunning() ? "still running" : "stopping");
    co_await Wait::NextFrame();
    rig.Note("resumed after stop");
  };
  self = scheduler.Start(routine(*this, self, destroyed));
  driver.RunFrames(1);
  EXPECT_EQ(Take(), (Events{"stopping"}));
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(scheduler.LiveCount(), 0u);
  driver.RunFrames(3);
  EXPECT_TRUE(Take().empty());
}

Routine Noisy(SchedulerRig& rig) {
  rig.Note("child ran");
  co_return;
}

TEST_F(RoutineStop, AfterASelfStopNeitherAChildNorAnUntilRuns) {
  int destroyed = 0;
  auto via_child = [](SchedulerRig& rig, int& d) -> Routine {
    DestroyCounter guard(d);
    co_await Wait::NextFrame();
    rig.scheduler.StopAll();  // stops this routine and the other one
    // The await itself has to notice the stop: the child would otherwise begin at once and note
    // "child ran".
    co_await Noisy(rig);
    rig.Note("after child");
  };
  auto via_until = [](SchedulerRig& rig, RoutineHandle& me, int& d) -> Routine {
    DestroyCounter guard(d);
    co_await Wait::Seconds(0.2);
    me.Stop();
    // An Until condition is normally checked as soon as it is awaited, so the empty event list
    // below shows that the stop is seen before that first check.
    co_await Wait::Until([&rig] {
      rig.Note("checked");
      return true;
    });
    rig.Note("after until");
  };
  scheduler.Start(via_child(*this, destroyed));
  driver.RunFrames(1);
  EXPECT_EQ(destroyed, 1);

  RoutineHandle me;
  me = scheduler.Start(via_until(*this, me, destroyed));
  driver.RunFrames(3);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(destroyed, 2);
  EXPECT_FALSE(me.IsRunning());
  EXPECT_EQ(scheduler.LiveCount(), 0u);
}

TEST_F(RoutineStop, StoppingOthersDuringUpdateIsSafe) {
  int destroyed = 0;
  RoutineHandle earlier = scheduler.Start(Forever(*this, "earlier", destroyed));
  RoutineHandle later;
  auto killer = [](SchedulerRig& rig, RoutineHandle& first, RoutineHandle& second) -> Routine {
    co_await Wait::NextFrame();
    rig.Note("killer");
    first.Stop();
    second.Stop();
  };
  scheduler.Start(killer(*this, earlier, later));
  // The handle is filled only now, after the killer has started, which works because the killer
  // holds it by reference and first waits a frame.
  later = scheduler.Start(Forever(*this, "later", destroyed));
  driver.RunFrames(1);
  // "earlier" already ran this frame; "later" is stopped before its turn.
  EXPECT_EQ(Take(), (Events{"earlier", "killer"}));
  EXPECT_EQ(destroyed, 2);
  driver.RunFrames(2);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(scheduler.LiveCount(), 0u);
}

TEST_F(RoutineStop, StoppingAParentStopsTheChildItAwaits) {
  int destroyed = 0;
  auto parent = [](SchedulerRig& rig, int& d) -> Routine {
    DestroyCounter guard(d);
    co_await Forever(rig, "child", d);
    rig.Note("parent after child");
  };
  RoutineHandle h = scheduler.Start(parent(*this, destroyed));
  driver.RunFrames(2);
  EXPECT_EQ(Take(), (Events{"child", "child"}));
  h.Stop();
  // The parent's guard and the child's count into the same variable, so 2 means that both frames
  // are gone.
  EXPECT_EQ(destroyed, 2);
  driver.RunFrames(2);
  EXPECT_TRUE(Take().empty());
}

TEST_F(RoutineStop, AChildStoppingItsParentEndsBoth) {
  int destroyed = 0;
  RoutineHandle h;
  auto child = [](RoutineHandle& parent_handle, int& d) -> Routine {
    DestroyCounter guard(d);
    co_await Wait::NextFrame();
    parent_handle.Stop();
    co_await Wait::NextFrame();
  };
  auto parent = [](SchedulerRig& rig, Routine c) -> Routine {
    co_await c;
    rig.Note("parent after child");
  };
  // The child is made before h is assigned, but its body runs only once the parent awaits it, and
  // it uses the handle a frame later. Only the child holds a guard, hence the count of 1;
  // LiveCount shows that the parent is gone too.
  h = scheduler.Start(parent(*this, child(h, destroyed)));
  driver.RunFrames(3);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(scheduler.LiveCount(), 0u);
}

TEST_F(RoutineStop, StopFromAnUntilConditionWaitsForTheConditionToReturn) {
  RoutineHandle h;
  auto routine = [](SchedulerRig& rig, RoutineHandle& me) -> Routine {
    int local = 0;
    // In frame 1 the second check stops its own routine while the condition, which uses a local by
    // reference, is still running. The frame may be freed only after the condition returns, and
    // the false result must not lead to a third check in frames 2 and 3.
    co_await Wait::Until([&] {
      me.Stop();
      ++local;  // the frame must still be alive here
      rig.Note("checked " + std::to_string(local));
      return false;
    });
  };
  h = scheduler.Start(routine(*this, h));  // first check inside Start: h is still empty
  driver.RunFrames(3);
  EXPECT_EQ(Take(), (Events{"checked 1", "checked 2"}));
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineStop, OwnerStopsItsRoutinesWhenDestroyed) {
  int destroyed = 0;
  // Started without the owner, so it must outlive the block below.
  RoutineHandle outside = scheduler.Start(Forever(*this, "outside", destroyed));
  RoutineHandle owned;
  {
    RoutineOwner owner(scheduler);
    owned = owner.Start(Forever(*this, "owned", destroyed));
    owner.Start(Forever(*this, "owned too", destroyed));
    EXPECT_EQ(owner.LiveCount(), 2u);
    driver.RunFrames(1);
    EXPECT_EQ(Take(), (Events{"outside", "owned", "owned too"}));
  }
  EXPECT_EQ(destroyed, 2);
  EXPECT_FALSE(owned.IsRunning());
  EXPECT_TRUE(outside.IsRunning());
  driver.RunFrames(1);
  EXPECT_EQ(Take(), (Events{"outside"}));
}

TEST_F(RoutineStop, OwnerDestroyedFromInsideItsOwnRoutine) {
  struct Component {
    explicit Component(Scheduler& s) : routines(s) {}
    RoutineOwner routines;
  };
  auto component = std::make_unique<Component>(scheduler);
  // Destroying the owner inside its own routine acts as a self-stop: the code runs on to the next
  // await and ends there. The reference is to the test's pointer, which outlives the component.
  auto routine = [](SchedulerRig& rig, std::unique_ptr<Component>& c) -> Routine {
    co_await Wait::NextFrame();
    c.reset();  // the component goes away while this routine runs
    rig.Note("after reset");
    co_await Wait::NextFrame();
    rig.Note("resumed");
  };
  int destroyed = 0;
  component->routines.Start(routine(*this, component));
  component->routines.Start(Forever(*this, "sibling", destroyed));
  driver.RunFrames(3);
  EXPECT_EQ(Take(), (Events{"after reset"}));
  // The sibling was due after this routine in frame 1 and is freed before its turn, so it never
  // notes its name.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(scheduler.LiveCount(), 0u);
}

TEST_F(RoutineStop, OwnerForgetsEndedRoutines) {
  RoutineOwner owner(scheduler);
  auto brief = []() -> Routine { co_await Wait::NextFrame(); };
  for (int i = 0; i < 200; ++i) {
    owner.Start(brief());
    driver.RunFrames(1);
  }
  EXPECT_EQ(owner.LiveCount(), 0u);
  RoutineHandle last = owner.Start(brief());
  owner.StopAll();
  EXPECT_FALSE(last.IsRunning());
  EXPECT_EQ(scheduler.LiveCount(), 0u);
}

TEST(RoutineScheduler, DestroyingTheSchedulerFreesEveryFrame) {
  // Declared outside the block because destructors that run as the rig closes still write to it;
  // the handle is outside so that it can be used after its scheduler is gone.
  int destroyed = 0;
  RoutineHandle handle;
  {
    SchedulerRig rig;
    auto spawner = [](int& d) -> Routine {
      DestroyCounter guard(d);
      co_await Wait::Seconds(100);
    };
    // A local whose destructor starts a routine while the scheduler closes.
    struct StartsOnDestroy {
      SchedulerRig& rig;
      int& d;
      ~StartsOnDestroy() {
        auto f = [](int& n) -> Routine {
          DestroyCounter g(n);
          co_await Wait::NextFrame();
        };
        rig.scheduler.Start(f(d));
      }
    };
    // Its frame is freed with the scheduler, which destroys s and so calls Start on a scheduler
    // that is closing. Were the new routine run there, its guard would raise the count to 4.
    auto nested = [](SchedulerRig& r, int& d) -> Routine {
      StartsOnDestroy s{r, d};
      co_await Wait::Until([] { return false; });
    };
    for (int i = 0; i < 3; ++i) handle = rig.scheduler.Start(spawner(destroyed));
    rig.scheduler.Start(nested(rig, destroyed));
    rig.driver.RunFrames(2);
    EXPECT_EQ(destroyed, 0);
  }
  // The routine started while closing never ran, so it holds no guard yet.
  EXPECT_EQ(destroyed, 3);
  EXPECT_FALSE(handle.IsRunning());
  handle.Stop();
}

Routine Fails(SchedulerRig& rig, int frames) {
  for (int i = 0; i < frames; ++i) co_await Wait::NextFrame();
  rig.Note("failing");
  throw std::logic_error("reel index out of range");
}

TEST_F(RoutineStop, AnExceptionEndsOnlyItsRoutineAndIsLoggedWithItsStack) {
  log::Capture capture;
  int destroyed = 0;
  RoutineHandle before = scheduler.Start(Forever(*this, "before", destroyed));
  RoutineHandle fails = scheduler.Start(Fails(*this, 1));
  RoutineHandle after = scheduler.Start(Forever(*this, "after", destroyed));
  driver.RunFrames(2);
  // Frame 1 gives the first three events: "after" still has its turn although the routine before
  // it threw. Frame 2 gives the other two.
  EXPECT_EQ(Take(), (Events{"before", "failing", "after", "before", "after"}));
  EXPECT_FALSE(fails.IsRunning());
  EXPECT_TRUE(before.IsRunning());
  EXPECT_TRUE(after.IsRunning());
  EXPECT_EQ(scheduler.LiveCount(), 2u);

  // ASSERT ends the test here if nothing was logged, since back() on an empty list is undefined.
  ASSERT_EQ(capture.Count(log::Level::ErrorWithStack, "reel index out of range"), 1u);
  const log::Entry& entry = capture.Entries().back();
  EXPECT_NE(entry.stack.find("engine::Scheduler::Update"), std::string::npos) << entry.stack;

  // Thrown before the first wait: Start returns a handle that is not running.
  RoutineHandle at_once = scheduler.Start(Fails(*this, 0));
  EXPECT_FALSE(at_once.IsRunning());
  EXPECT_EQ(capture.Count(log::Level::ErrorWithStack, "reel index out of range"), 2u);

  auto odd = []() -> Routine {
    co_await Wait::NextFrame();
    // An int is not a std::exception and carries no message, so the log is expected to hold a
    // fixed text instead.
    throw 42;
  };
  scheduler.Start(odd());
  driver.RunFrames(1);
  EXPECT_EQ(capture.Count(log::Level::ErrorWithStack, "unknown exception"), 1u);
  EXPECT_EQ(scheduler.LiveCount(), 2u);
}

TEST_F(RoutineStop, StartRefusesEmptyAndUsedRoutines) {
  log::Capture capture;
  EXPECT_FALSE(scheduler.Start(Routine()).IsRunning());
  auto brief = [](SchedulerRig& rig) -> Routine {
    rig.Note("brief");
    co_return;
  };
  // Takes the routine by reference, so it stays with the test and can be offered to Start once it
  // has run.
  auto parent = [](Routine& r) -> Routine { co_await r; };
  Routine used = brief(*this);
  scheduler.Start(parent(used));
  EXPECT_TRUE(used.IsDone());
  EXPECT_FALSE(scheduler.Start(std::move(used)).IsRunning());
  EXPECT_EQ(Take(), (Events{"brief"}));
  // One refusal is for the empty routine and one for the used one; the latter is not run again, so
  // "brief" appears once.
  EXPECT_EQ(capture.Count(log::Level::Error, "Start of"), 2u);
}

}  // namespace
}  // namespace engine::routine_test
