/*
 * Supplies the suspend and resume halves of routines. The Wait awaiters write the wait into the
 * RoutineState shared by a started routine and its awaited children, and the scheduler later
 * resumes the recorded leaf. Exceptions cross a suspension as stored exception_ptrs, which
 * await_resume rethrows inside the waiting body. A requested stop takes effect in await_suspend,
 * which leaves the coroutine suspended so that control returns to the scheduler, where the frames
 * are destroyed.
 */
#include "engine/time/routine.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/base/log.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine_state.h"

namespace engine {
namespace {

// Call only while an exception is being handled: the bare throw rethrows it to recover its type,
// and with none active it would terminate the program.
std::string CurrentExceptionText() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

// Records the wait the routine suspends on; the scheduler checks it in Update.
void BeginWait(detail::RoutineState& state, Routine::Handle leaf, detail::WaitKind kind, double seconds = 0) {
  state.leaf = leaf;
  state.wait = kind;
  // A wait begun in frame 7 can first end when FrameCount is 8.
  state.wait_frame = state.time->FrameCount();
  state.wait_seconds = seconds;
  if (kind == detail::WaitKind::Seconds) state.wait_start = state.time->Time();
  if (kind == detail::WaitKind::SecondsUnscaled) state.wait_start = state.time->UnscaledTime();
}

}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
  if (continuation) {
    exception = std::current_exception();
    return;
  }
  // Formatted here so the logged stack starts at this frame.
  log::ErrorWithStack(fmt::format("Routine ended by an exception: {}", CurrentExceptionText()));
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (_handle) _handle.destroy();
    _handle = std::exchange(other._handle, {});
  }
  return *this;
}

Routine::~Routine() {
  // Empty after Release, so a routine taken by the scheduler is not destroyed here as well.
  if (_handle) _handle.destroy();
}

bool Routine::ChildAwaiter::await_ready() const noexcept { return !_child || _child.done(); }

bool Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  detail::RoutineState* state = parent.promise().state;
  // Stopped from inside: end here rather than start the child.
  if (state->stop_requested) return true;
  promise_type& child = _child.promise();
  if (child.state != nullptr) {
    log::Error("Routine: co_await of a routine that is already running elsewhere; not waiting");
    return false;
  }
  // Set before the resume, since the child's own awaiters reach the shared state through its
  // promise.
  child.state = state;
  child.continuation = parent;
  _child.resume();
  // Waiting: the scheduler resumes the parent when the child ends.
  if (!_child.done()) return true;
  // Ended at once: the parent goes on, unless the child stopped it.
  return state->stop_requested;
}

void Routine::ChildAwaiter::await_resume() const {
  if (_child && _child.promise().exception) {
    // Taking the pointer out means a second co_await of the same finished child does not throw
    // again.
    std::rethrow_exception(std::exchange(_child.promise().exception, {}));
  }
}

namespace Wait {

void SecondsAwaiter::await_suspend(Routine::Handle routine) const noexcept {
  detail::RoutineState& state = *routine.promise().state;
  // No wait is recorded; Scheduler::Resume checks stop_requested before it treats a missing wait
  // as an error.
  if (state.stop_requested) return;
  BeginWait(state, routine, _unscaled ? detail::WaitKind::SecondsUnscaled : detail::WaitKind::Seconds, _seconds);
}

void NextFrameAwaiter::await_suspend(Routine::Handle routine) const noexcept {
  detail::RoutineState& state = *routine.promise().state;
  if (state.stop_requested) return;
  BeginWait(state, routine, detail::WaitKind::NextFrame);
}

bool UntilAwaiter::await_suspend(Routine::Handle routine) noexcept {
  _state = routine.promise().state;
  if (_state->stop_requested) return true;
  if (!_condition) return false;
  try {
    if (_condition()) return false;
  } catch (...) {
    // This function is noexcept, so the error is stored; returning false runs await_resume at
    // once, which throws it.
    _state->condition_error = std::current_exception();
    return false;
  }
  BeginWait(*_state, routine, detail::WaitKind::Until);
  _state->condition = &_condition;
  return true;
}

void UntilAwaiter::await_resume() const {
  if (_state != nullptr && _state->condition_error) {
    std::rethrow_exception(std::exchange(_state->condition_error, {}));
  }
}

SecondsAwaiter Seconds(double scaled_seconds) {
  // Comparing elapsed time >= NaN is false in every frame, so the wait would never end.
  if (std::isnan(scaled_seconds)) {
    log::Warning("Wait::Seconds: not a number, waiting one frame");
    scaled_seconds = 0;
  }
  return SecondsAwaiter(scaled_seconds, false);
}

SecondsAwaiter SecondsUnscaled(double unscaled_seconds) {
  if (std::isnan(unscaled_seconds)) {
    log::Warning("Wait::SecondsUnscaled: not a number, waiting one frame");
    unscaled_seconds = 0;
  }
  return SecondsAwaiter(unscaled_seconds, true);
}

NextFrameAwaiter NextFrame() { return {}; }

UntilAwaiter Until(std::function<bool()> condition) { return UntilAwaiter(std::move(condition)); }

}  // namespace Wait
}  // namespace engine
