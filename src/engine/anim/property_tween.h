#pragma once
// Tweens over any property given by accessors: a getter, a setter and,
// optionally, a lifetime token of the object they touch. When the token has
// expired the tween stops touching the object (it still takes its time in the
// sequence). Node and widget helpers (node_tweens.h) are thin layers on these.

#include <functional>
#include <memory>

#include "engine/anim/tween.h"
#include "engine/scene/draw_target.h"

namespace engine {

template <class T>
struct Property {
  std::function<T()> get;
  std::function<void(T)> set;
  std::weak_ptr<const void> lifetime;
  bool guarded = false;  // a lifetime token was given

  bool Alive() const { return !guarded || !lifetime.expired(); }
};

// A property whose object lives as long as the process (or as the caller
// guarantees).
template <class T>
Property<T> MakeProperty(std::function<T()> get, std::function<void(T)> set) {
  return Property<T>{std::move(get), std::move(set), {}, false};
}

// A property guarded by `lifetime`: nothing is read or written once it expired.
template <class T>
Property<T> MakeProperty(std::function<T()> get, std::function<void(T)> set, std::weak_ptr<const void> lifetime) {
  return Property<T>{std::move(get), std::move(set), std::move(lifetime), true};
}

namespace tween {

// From the value at the start of the tween to `end`.
Tween To(Property<float> property, float end, double duration);
Tween To(Property<PointF> property, PointF end, double duration);

// From the value at the start of the tween to that value plus `delta`.
Tween By(Property<float> property, float delta, double duration);
Tween By(Property<PointF> property, PointF delta, double duration);

// An angle in degrees to `end` the shortest way round (at most 180 degrees
// either way); the value written at the end is start + that turn, which
// equals `end` modulo 360.
Tween AngleTo(Property<float> property, float end, double duration);

// A damped oscillation around the start value that returns to it exactly.
// The value swings `vibrato` times per second of duration (at least once),
// first towards start + `strength`, each swing smaller than the previous one
// (the amplitude falls linearly to 0 at the end). Swings to the opposite side
// are scaled by `elasticity` in [0, 1] (0: never passes the start value).
// Linear easing by default, so the oscillation keeps its rhythm.
Tween Punch(Property<float> property, float strength, double duration, int vibrato = 10, float elasticity = 1);
Tween Punch(Property<PointF> property, PointF strength, double duration, int vibrato = 10, float elasticity = 1);

// A number running from `from` to `to`; `on_step` gets the running value on
// every step. The int form passes the running value with its fraction cut off
// (towards zero) and only when it changed; the float form passes every step.
Tween Counter(int from, int to, double duration, std::function<void(int)> on_step);
Tween Counter(int from, int to, double duration, std::function<void(int)> on_step, std::weak_ptr<const void> lifetime);
Tween Counter(float from, float to, double duration, std::function<void(float)> on_step);
Tween Counter(float from, float to, double duration, std::function<void(float)> on_step,
              std::weak_ptr<const void> lifetime);

// Offset of a punch at linear progress `t` in [0, 1], in units of the
// strength, for `swings` half-oscillations.
float PunchShape(float t, int swings, float elasticity);

}  // namespace tween
}  // namespace engine
