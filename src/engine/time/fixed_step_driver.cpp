/*
 * Runs frames back to back at a constant step without waiting for real time. Each frame begins on
 * the shared FrameTime before the callback runs.
 */
#include "engine/time/fixed_step_driver.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {
// Summing a step many times drifts by a few ulps; this keeps 0.3 s at a
// 0.1 s step from counting as 4 frames.
constexpr double kFrameCountTolerance = 1e-9;
}  // namespace

FixedStepDriver::FixedStepDriver(FrameTime& time, double dt, std::function<void()> frame)
    : _time(time), _dt(dt), _frame(std::move(frame)) {
  // The finite test also catches NaN, which would pass dt <= 0.
  if (!std::isfinite(dt) || dt <= 0) {
    throw std::invalid_argument("FixedStepDriver: step must be finite and > 0, got " + std::to_string(dt));
  }
}

void FixedStepDriver::RunOne() {
  _time.BeginFrame(_dt);
  ++_frames_run;
  if (_frame) _frame();
}

void FixedStepDriver::RunFrames(int n) {
  for (int i = 0; i < n; ++i) RunOne();
}

void FixedStepDriver::RunSeconds(double unscaled_seconds) {
  if (!std::isfinite(unscaled_seconds)) {
    log::Error("FixedStepDriver: cannot run {} seconds", unscaled_seconds);
    return;
  }
  if (unscaled_seconds <= 0) return;
  // A partial step counts as a whole frame: 0.25 s at 0.1 s runs 3.
  const double frames = std::ceil(unscaled_seconds / _dt - kFrameCountTolerance);
  for (double i = 0; i < frames; ++i) RunOne();
}

bool FixedStepDriver::RunUntil(const std::function<bool()>& done, int max_frames) {
  for (int i = 0; i < max_frames; ++i) {
    if (done()) return true;
    RunOne();
  }
  // Sees a condition met by the last frame; with max_frames 0 it is the only check.
  return done();
}

}  // namespace engine
