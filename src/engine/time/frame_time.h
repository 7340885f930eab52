#pragma once
// Durations of the current frame and totals since start, scaled by the game's
// time scale (game time) and unscaled (real time). The frame loop, or a
// FixedStepDriver in tests, calls BeginFrame once at the start of every frame;
// everything else only reads.

#include <cstdint>

namespace engine {

class FrameTime {
 public:
  // Scaled duration of the current frame, seconds (UnscaledDeltaTime * TimeScale).
  double DeltaTime() const { return _delta; }
  // Real duration of the current frame, unaffected by the time scale.
  double UnscaledDeltaTime() const { return _unscaled_delta; }

  double TimeScale() const { return _scale; }
  // Finite and >= 0; 0 freezes game time. Takes effect from the next
  // BeginFrame: the current frame keeps its DeltaTime. Anything else is
  // logged as an error and the scale is kept.
  void SetTimeScale(double scale);

  // Scaled seconds since start: the sum of every frame's DeltaTime.
  double Time() const { return _time; }
  // Real seconds since start: the sum of every frame's UnscaledDeltaTime.
  double UnscaledTime() const { return _unscaled_time; }
  // Frames begun so far: 0 before the first BeginFrame, 1 during the first frame.
  uint64_t FrameCount() const { return _frames; }

  // Starts a frame that lasted `unscaled_dt` real seconds. A negative or
  // non-finite duration is logged as a warning and counted as 0, so a bad
  // clock reading never moves time backwards.
  void BeginFrame(double unscaled_dt);

 private:
  double _delta = 0;
  double _unscaled_delta = 0;
  double _scale = 1;
  double _time = 0;
  double _unscaled_time = 0;
  uint64_t _frames = 0;
};

}  // namespace engine
