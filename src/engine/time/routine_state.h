#pragma once
// Book-keeping of one started routine, shared by the scheduler (which owns
// its frames) and the handles (which only look and stop). Engine-internal.

#include "engine/base/coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/time/routine.h"

namespace engine::detail {

enum class WaitKind : uint8_t { None, NextFrame, Seconds, SecondsUnscaled, Until };

struct RoutineState {
  Scheduler* scheduler = nullptr;  // cleared when the scheduler goes away
  const FrameTime* time = nullptr;
  Routine::Handle root;  // owned; destroyed when the routine ends
  Routine::Handle leaf;  // innermost routine, resumed when the wait ends

  // The current wait, set by the awaiters when the routine suspends.
  WaitKind wait = WaitKind::None;
  uint64_t wait_frame = 0;  // FrameCount when the wait began
  double wait_start = 0;    // Time or UnscaledTime when the wait began
  double wait_seconds = 0;
  const std::function<bool()>* condition = nullptr;  // lives in the awaiter, in the frame
  std::exception_ptr condition_error;                // rethrown at the Until's co_await

  bool running = false;         // on the call stack right now: frames must not be destroyed
  bool stop_requested = false;  // stopped while running; ends at its next co_await
  bool finished = false;
};

}  // namespace engine::detail
