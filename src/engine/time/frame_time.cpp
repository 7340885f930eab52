/*
 * Advances the scaled and unscaled clocks together, once per frame, and replaces or rejects bad
 * input instead of failing.
 */
#include "engine/time/frame_time.h"

#include <cmath>

#include "engine/base/log.h"

namespace engine {

void FrameTime::SetTimeScale(double scale) {
  if (!std::isfinite(scale) || scale < 0) {
    log::Error("FrameTime: time scale must be finite and >= 0, got {}; keeping {}", scale, _scale);
    return;
  }
  _scale = scale;
}

void FrameTime::BeginFrame(double unscaled_dt) {
  if (!std::isfinite(unscaled_dt) || unscaled_dt < 0) {
    log::Warning("FrameTime: bad frame duration {}, counted as 0", unscaled_dt);
    unscaled_dt = 0;
  }
  ++_frames;
  _unscaled_delta = unscaled_dt;
  // At scale 0.5 a 0.1 s frame adds 0.05 s to _time and 0.1 s to _unscaled_time.
  _delta = unscaled_dt * _scale;
  _unscaled_time += _unscaled_delta;
  _time += _delta;
}

}  // namespace engine
