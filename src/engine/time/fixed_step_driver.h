#pragma once
// Runs frames of virtual time at a fixed step, for tests and scripted runs:
// each frame begins the frame time with the step, then calls the frame
// function (which does the rest of the frame: ticks, routines, drawing).
// Nothing sleeps; a thousand frames take as long as their work.

#include <cstdint>
#include <functional>

#include "engine/time/frame_time.h"

namespace engine {

class FixedStepDriver {
 public:
  // `dt` is the unscaled duration of every frame; it must be finite and > 0
  // (std::invalid_argument otherwise). `frame` may be empty.
  FixedStepDriver(FrameTime& time, double dt, std::function<void()> frame);

  // Runs `n` frames; n <= 0 runs none.
  void RunFrames(int n);
  // Runs the fewest whole frames whose unscaled durations add up to at least
  // `unscaled_seconds` (0.25 s at a 0.1 s step runs 3 frames; 0.3 s runs 3).
  // Zero or negative runs none; a non-finite value is logged and runs none.
  void RunSeconds(double unscaled_seconds);
  // Runs frames until `done` holds (checked before each frame) or
  // `max_frames` have run; returns whether `done` held.
  bool RunUntil(const std::function<bool()>& done, int max_frames);

  double Dt() const { return _dt; }
  // Frames run by this driver so far.
  uint64_t FramesRun() const { return _frames_run; }

 private:
  void RunOne();

  FrameTime& _time;
  double _dt;
  std::function<void()> _frame;
  uint64_t _frames_run = 0;
};

}  // namespace engine
