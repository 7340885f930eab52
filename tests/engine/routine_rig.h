#pragma once
// A scheduler driven by a fixed 0.1 s step, and small helpers for the
// routine tests.

#include <string>
#include <vector>

#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"

namespace engine::routine_test {

struct SchedulerRig {
  FrameTime time;
  Scheduler scheduler{time};
  FixedStepDriver driver{time, 0.1, [this] { scheduler.Update(); }};
  std::vector<std::string> events;

  void Note(std::string event) { events.push_back(std::move(event)); }
  // Events noted since the last call.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

// Counts how many times a routine's frame has been destroyed with it alive.
struct DestroyCounter {
  explicit DestroyCounter(int& count) : _count(count) {}
  ~DestroyCounter() { ++_count; }
  DestroyCounter(const DestroyCounter&) = delete;
  DestroyCounter& operator=(const DestroyCounter&) = delete;
  int& _count;
};

}  // namespace engine::routine_test
