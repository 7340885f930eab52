#pragma once
// Timed routines on C++20 coroutines, resumed by a Scheduler once per frame.
//
//   engine::Routine Blink(Node& node) {
//     for (;;) {
//       node.SetActive(!node.IsActive());
//       co_await engine::Wait::Seconds(0.5);
//     }
//   }
//   _blink = owner.Start(Blink(node));   // ... _blink.Stop();
//
// Rules (every wait is measured against the scheduler's FrameTime):
// - A Routine does nothing until it is started. Scheduler::Start runs it
//   synchronously up to its first wait (or to its end) before returning.
// - Update resumes the routines whose wait is over, in the order in which they
//   were started; each at most once per Update. A wait never ends in the
//   frame (FrameCount) in which it began, so a routine started or suspended
//   during an Update is not resumed again in that Update.
// - Wait::NextFrame() ends at the first Update of a later frame.
// - Wait::Seconds(s) ends at the first Update of a later frame at which the
//   scaled time elapsed since the wait began, Time() - start, is >= s (with a
//   1 ns allowance for the rounding of summed frame durations). Seconds(0)
//   and negative values therefore end on the next frame, and a time scale of
//   0 holds every wait of s > 0 while NextFrame keeps going.
//   Wait::SecondsUnscaled(s) is the same against UnscaledTime().
// - Wait::Until(condition) checks the condition at once and continues
//   without suspending when it holds; otherwise it checks it once in each
//   Update of a later frame and ends in the first one where it holds. An
//   exception from the condition is rethrown at the co_await.
// - `co_await child;` (a Routine, named or temporary) runs the child at once
//   up to its first wait; the parent resumes, in the same resumption, when
//   the child ends (a child that never waits costs no frame). An exception
//   escaping the child is rethrown at the parent's co_await. The child shares
//   its parent's place in the order and its handle: stopping the parent
//   stops the child.
// - An exception escaping a started routine is logged with ErrorWithStack
//   ("Routine ended by an exception: " + what()) and ends that routine only.
// - RoutineHandle::Stop ends a routine and frees its frames (locals are
//   destroyed) at once. Stopping the routine that is running right now (from
//   inside itself, its child, or a routine it started synchronously) takes
//   effect at its next co_await: the code up to there still runs, and it is
//   never resumed again. IsRunning is false as soon as Stop is called.
// - A handle may outlive its routine and its scheduler: IsRunning is then
//   false and Stop does nothing.
// - Destroying the scheduler destroys every routine's frames.
// - Main thread only.
//
// A routine's parameters are copied into its frame, so take them by value or
// refer to objects that outlive the routine (members of an object whose
// RoutineOwner stops it). A coroutine lambda's captures live in the lambda
// object, not in the frame: give a lambda no captures and pass what it needs
// as parameters.
//
// GCC 12 destroys the temporaries of a co_await expression twice: a
// `co_await Wait::Until([p] { ... })` whose lambda captures a shared_ptr (or
// anything with a destructor) frees it one time too many. Build the awaiter
// as a named local first (`auto wait = Wait::Until(...); co_await wait;`) or
// capture only plain values.

#include "engine/base/coroutine.h"
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class FrameTime;
class Scheduler;

namespace detail {
struct RoutineState;
}  // namespace detail

class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct promise_type {
    // The started routine this frame runs under; set by Start, or by the
    // parent's co_await for a child.
    detail::RoutineState* state = nullptr;
    // The awaiting parent; empty for a started routine.
    Handle continuation;
    // An exception that escaped a child, rethrown in its parent.
    std::exception_ptr exception;

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    // Whoever resumed the routine gets control back at its end: the parent's
    // co_await for a child that ends at once, otherwise the scheduler, which
    // then resumes the parent. No resumption nests inside another, so a loop
    // awaiting many children that end at once does not grow the stack.
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };

  // Awaits a child routine: see the rules above.
  class ChildAwaiter {
   public:
    explicit ChildAwaiter(Handle child) : _child(child) {}
    bool await_ready() const noexcept;
    bool await_suspend(Handle parent) noexcept;
    void await_resume() const;

   private:
    Handle _child;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // False for a moved-from or default Routine.
  bool IsValid() const { return static_cast<bool>(_handle); }
  // True once the body has run to its end.
  bool IsDone() const { return _handle && _handle.done(); }

  ChildAwaiter operator co_await() & noexcept { return ChildAwaiter(_handle); }
  ChildAwaiter operator co_await() && noexcept { return ChildAwaiter(_handle); }

 private:
  friend class Scheduler;
  explicit Routine(Handle handle) : _handle(handle) {}
  Handle Release() { return std::exchange(_handle, {}); }

  Handle _handle;
};

namespace Wait {

class SecondsAwaiter {
 public:
  SecondsAwaiter(double seconds, bool unscaled) : _seconds(seconds), _unscaled(unscaled) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const noexcept;
  void await_resume() const noexcept {}

 private:
  double _seconds;
  bool _unscaled;
};

class NextFrameAwaiter {
 public:
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const noexcept;
  void await_resume() const noexcept {}
};

class UntilAwaiter {
 public:
  explicit UntilAwaiter(std::function<bool()> condition) : _condition(std::move(condition)) {}
  // The condition is checked in await_suspend, where the routine's state is known.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle routine) noexcept;
  void await_resume() const;

 private:
  std::function<bool()> _condition;
  detail::RoutineState* _state = nullptr;
};

// Scaled game time, seconds.
SecondsAwaiter Seconds(double scaled_seconds);
// Real time, seconds: runs on while the time scale is 0 (pause menus).
SecondsAwaiter SecondsUnscaled(double unscaled_seconds);
NextFrameAwaiter NextFrame();
// Checked once per frame; an empty condition counts as holding.
UntilAwaiter Until(std::function<bool()> condition);

}  // namespace Wait

// Refers to a started routine without owning it; cheap to copy.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  // Ends the routine (see the rules above); nothing for an ended routine or
  // an empty handle.
  void Stop();
  // Started, not yet ended and not stopped.
  bool IsRunning() const;

 private:
  friend class Scheduler;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : _state(std::move(state)) {}
  std::shared_ptr<detail::RoutineState> _state;
};

class Scheduler {
 public:
  explicit Scheduler(const FrameTime& time);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Takes the routine and runs it synchronously up to its first wait. A
  // routine that ends (or throws) before waiting gives a handle that is no
  // longer running. An empty or already started routine is logged and gives
  // an empty handle.
  RoutineHandle Start(Routine routine);
  // Once per frame, after FrameTime::BeginFrame: resumes the routines whose
  // wait is over, in start order.
  void Update();
  // Routines started and not yet ended or stopped.
  size_t LiveCount() const { return _live; }
  void StopAll();

  const FrameTime& Time() const { return _time; }

 private:
  friend class RoutineHandle;

  bool IsDue(detail::RoutineState& state);
  void Resume(detail::RoutineState& state);
  void Stop(detail::RoutineState& state);
  void Finish(detail::RoutineState& state);
  void DropEnded();

  const FrameTime& _time;
  // In start order; ended entries are dropped after each Update.
  std::vector<std::shared_ptr<detail::RoutineState>> _routines;
  size_t _live = 0;
  int _walking = 0;  // Update or StopAll is walking _routines: no dropping
  bool _updating = false;
  bool _closing = false;
};

// A member of an object that starts routines: they stop when it is destroyed
// (or on StopAll). The scheduler must outlive the owner.
class RoutineOwner {
 public:
  explicit RoutineOwner(Scheduler& scheduler) : _scheduler(scheduler) {}
  ~RoutineOwner();
  RoutineOwner(const RoutineOwner&) = delete;
  RoutineOwner& operator=(const RoutineOwner&) = delete;

  RoutineHandle Start(Routine routine);
  void StopAll();
  // Routines of this owner still running.
  size_t LiveCount() const;

 private:
  Scheduler& _scheduler;
  std::vector<RoutineHandle> _handles;
  size_t _prune_at = 16;
  bool _stopping = false;
};

}  // namespace engine
