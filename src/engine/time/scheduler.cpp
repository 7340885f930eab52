#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "engine/time/routine_state.h"

namespace engine {
namespace {
// Allowance for the rounding of summed frame durations: 0.5 s waited at a
// 0.1 s step ends after 5 frames, not 6.
constexpr double kSecondsTolerance = 1e-9;
}  // namespace

void RoutineHandle::Stop() {
  if (_state && !_state->finished && _state->scheduler != nullptr) {
    _state->scheduler->Stop(*_state);
  }
}

bool RoutineHandle::IsRunning() const { return _state && !_state->finished && !_state->stop_requested; }

Scheduler::Scheduler(const FrameTime& time) : _time(time) {}

Scheduler::~Scheduler() {
  _closing = true;
  StopAll();
  for (auto& state : _routines) {
    state->scheduler = nullptr;
    state->time = nullptr;
  }
}

RoutineHandle Scheduler::Start(Routine routine) {
  Routine::Handle root = routine.Release();
  if (!root) {
    log::Error("Scheduler: Start of an empty routine");
    return {};
  }
  if (root.done() || root.promise().state != nullptr) {
    log::Error("Scheduler: Start of a routine that has already run");
    root.destroy();
    return {};
  }
  if (_closing) {
    root.destroy();
    return {};
  }
  auto state = std::make_shared<detail::RoutineState>();
  state->scheduler = this;
  state->time = &_time;
  state->root = root;
  state->leaf = root;
  root.promise().state = state.get();
  _routines.push_back(state);
  ++_live;
  // Routines started and stopped between Updates would otherwise pile up.
  if (_walking == 0 && _routines.size() > 2 * _live + 64) DropEnded();
  Resume(*state);
  return RoutineHandle(std::move(state));
}

void Scheduler::Update() {
  if (_updating) {
    log::Error("Scheduler: Update called from inside a routine; ignored");
    return;
  }
  _updating = true;
  ++_walking;
  // Routines started during this Update are appended and left for later
  // frames. Index, not iterator: Start may grow the vector meanwhile.
  const size_t count = _routines.size();
  for (size_t i = 0; i < count; ++i) {
    detail::RoutineState* state = _routines[i].get();
    if (state->finished || state->running || !IsDue(*state)) continue;
    Resume(*state);
  }
  --_walking;
  if (_walking == 0) DropEnded();
  _updating = false;
}

bool Scheduler::IsDue(detail::RoutineState& state) {
  if (state.wait == detail::WaitKind::None || _time.FrameCount() <= state.wait_frame) return false;
  switch (state.wait) {
    case detail::WaitKind::None:
      return false;
    case detail::WaitKind::NextFrame:
      return true;
    case detail::WaitKind::Seconds:
      return _time.Time() - state.wait_start >= state.wait_seconds - kSecondsTolerance;
    case detail::WaitKind::SecondsUnscaled:
      return _time.UnscaledTime() - state.wait_start >= state.wait_seconds - kSecondsTolerance;
    case detail::WaitKind::Until: {
      // The condition may reach into the routine's frame, so a Stop from
      // inside it must wait until it has returned.
      bool holds = false;
      state.running = true;
      try {
        holds = (*state.condition)();
      } catch (...) {
        state.condition_error = std::current_exception();
        holds = true;  // resume, so the error surfaces at the co_await
      }
      state.running = false;
      if (state.stop_requested) {
        Finish(state);
        return false;
      }
      return holds;
    }
  }
  return false;
}

void Scheduler::Resume(detail::RoutineState& state) {
  state.wait = detail::WaitKind::None;
  state.condition = nullptr;
  state.running = true;
  Routine::Handle routine = std::exchange(state.leaf, {});
  for (;;) {
    routine.resume();
    if (!routine.done() || state.stop_requested) break;
    // A child ended after waiting: its parent goes on from its co_await.
    Routine::Handle parent = routine.promise().continuation;
    if (!parent) break;
    routine = parent;
  }
  state.running = false;
  if (state.root.done() || state.stop_requested) {
    Finish(state);
  } else if (state.wait == detail::WaitKind::None) {
    log::Error("Scheduler: a routine suspended on something that is not a Wait or a Routine; stopping it");
    Finish(state);
  }
}

void Scheduler::Stop(detail::RoutineState& state) {
  if (state.finished) return;
  if (state.running) {
    state.stop_requested = true;
    return;
  }
  Finish(state);
}

void Scheduler::Finish(detail::RoutineState& state) {
  if (state.finished) return;
  state.finished = true;
  state.scheduler = nullptr;
  state.wait = detail::WaitKind::None;
  state.condition = nullptr;
  state.leaf = {};
  --_live;
  // Destroying the root destroys the awaited children with it (each child
  // Routine lives in its parent's frame). Their destructors may start or stop
  // routines: `finished` is already set, so this one is left alone.
  if (Routine::Handle root = std::exchange(state.root, {})) root.destroy();
}

void Scheduler::StopAll() {
  // Index, not iterator: destructors of stopped routines may start others.
  ++_walking;
  for (size_t i = 0; i < _routines.size(); ++i) Stop(*_routines[i]);
  --_walking;
  if (_walking == 0) DropEnded();
}

void Scheduler::DropEnded() {
  std::erase_if(_routines, [](const auto& state) { return state->finished; });
}

}  // namespace engine
