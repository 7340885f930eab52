#pragma once
// One animation step of a sequence: a track that drives a property over a
// duration with an easing curve. Tracks are built by the helpers of
// property_tween.h and node_tweens.h and handed to a `Sequence`.

#include <memory>

#include "engine/anim/easing.h"

namespace engine {

// What a sequence asks of a property animation. A track reads its start value
// when the sequence first reaches it (so earlier steps may move the target
// first), keeps it across loops and restarts, and writes the value for an
// eased progress. A track whose target is gone does nothing.
class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // The sequence reached the track for the first time: read the start value.
  virtual void Begin() = 0;
  // Write the value at eased progress `eased`; `at_end` is set when the
  // track's time is over, and the exact end value must be written.
  virtual void Apply(float eased, bool at_end) = 0;
  // Put the start value back (rewind, restart, a new loop).
  virtual void Rewind() = 0;
};

// A track with its duration (seconds of scaled time) and easing; move-only.
class Tween {
 public:
  Tween(std::unique_ptr<TweenTrack> track, double duration, Ease ease = kDefaultEase);
  Tween(Tween&&) noexcept = default;
  Tween& operator=(Tween&&) noexcept = default;

  Tween& SetEase(Ease ease) & {
    _ease = ease;
    return *this;
  }
  Tween&& SetEase(Ease ease) && {
    _ease = ease;
    return std::move(*this);
  }

  double Duration() const { return _duration; }
  Ease GetEase() const { return _ease; }

 private:
  friend class Sequence;
  std::unique_ptr<TweenTrack> _track;
  double _duration;
  Ease _ease;
};

}  // namespace engine
