/*
 * Builds a tween with a finite, non-negative duration: NaN or -1 becomes 0, so the step ends once
 * reached.
 */
#include "engine/anim/tween.h"

#include <cmath>

#include "engine/base/log.h"

namespace engine {

Tween::Tween(std::unique_ptr<TweenTrack> track, double duration, Ease ease)
    : _track(std::move(track)), _duration(duration), _ease(ease) {
  if (!std::isfinite(_duration) || _duration < 0) {
    log::Warning("Tween: bad duration {0}, using 0", _duration);
    _duration = 0;
  }
}

}  // namespace engine
