/*
 * Builds tweens that write eased values into a property or hand them to a callback. Each factory
 * wraps its arguments in a track and moves that track into a Tween. A property track reads its
 * start value in Begin, and its Apply and Rewind do nothing until that has worked; counter tracks
 * get both ends up front, so their Begin is empty. Property access and guarded callbacks check the
 * lifetime token each time, because the target may go away while the tween runs.
 */
#include "engine/anim/property_tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine::tween {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
PointF Lerp(PointF a, PointF b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
PointF operator+(PointF a, PointF b) { return {a.x + b.x, a.y + b.y}; }
PointF Punched(PointF start, PointF strength, float shape) {
  return {start.x + strength.x * shape, start.y + strength.y * shape};
}
float Punched(float start, float strength, float shape) { return start + strength * shape; }

// Turn from `from` to `to` the shortest way, in (-180, 180].
float ShortestTurn(float from, float to) {
  // fmod keeps the sign of its first argument, so d lies strictly between -360 and 360 and one
  // correction is enough: 350 to 10 gives -340, then 20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

// Turns a rate per second into a count of half-waves: vibrato 10 over 0.5 s gives 5. At least one
// remains, and the cap keeps the cast within int.
int Swings(int vibrato, double duration) {
  const double n = std::round(std::max(0, vibrato) * duration);
  if (!std::isfinite(n) || n < 1) return 1;
  return static_cast<int>(std::min(n, 1.0e6));
}

// Decides what _param means: the end value, an offset from the start, a target angle, or the
// strength of a punch.
enum class Mode { To, By, Angle, Punch };

template <class T>
class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(Property<T> property, Mode mode, T param, int swings = 1, float elasticity = 1)
      : _property(std::move(property)),
        _mode(mode),
        _param(param),
        _swings(swings),
        _elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {}

  void Begin() override {
    if (!Usable()) return;
    _begun = true;
    // Read here rather than in the constructor, so By and Angle work from the value the property
    // has when the track begins.
    _start = _property.get();
    switch (_mode) {
      case Mode::To:
        _end = _param;
        break;
      case Mode::By:
        _end = _start + _param;
        break;
      case Mode::Punch:
        _end = _start;
        break;
      case Mode::Angle:
        // ShortestTurn takes floats, so this branch is compiled out for PointF. The end may pass a
        // full turn: from 350 to 10 ends at 370.
        if constexpr (std::is_same_v<T, float>) _end = _start + ShortestTurn(_start, _param);
        break;
    }
  }

  void Apply(float eased, bool at_end) override {
    if (!_begun || !Usable()) return;
    if (at_end) {
      // Sets the stored end itself, so no rounding from Lerp or the wave remains; for a punch this
      // restores the start.
      _property.set(_end);
    } else if (_mode == Mode::Punch) {
      _property.set(Punched(_start, _param, PunchShape(eased, _swings, _elasticity)));
    } else {
      _property.set(Lerp(_start, _end, eased));
    }
  }

  void Rewind() override {
    if (_begun && Usable()) _property.set(_start);
  }

 private:
  bool Usable() const { return _property.Alive() && _property.get && _property.set; }

  Property<T> _property;
  Mode _mode;
  T _param;
  int _swings;
  float _elasticity;
  bool _begun = false;
  T _start{};
  T _end{};
};

class IntCounterTrack final : public TweenTrack {
 public:
  IntCounterTrack(int from, int to, std::function<void(int)> on_step, std::weak_ptr<const void> lifetime, bool guarded)
      : _from(from), _to(to), _on_step(std::move(on_step)), _lifetime(std::move(lifetime)), _guarded(guarded) {}

  void Begin() override {}

  // The difference is taken in double because to - from can exceed the int range. trunc cuts
  // towards zero: 0 to 10 at eased 0.37 gives 3.
  void Apply(float eased, bool at_end) override {
    int value = _to;
    if (!at_end) {
      // Out-back overshoot may leave the int range near its ends.
      const double running = std::trunc(_from + (static_cast<double>(_to) - _from) * eased);
      value = static_cast<int>(
          std::clamp(running, double{std::numeric_limits<int>::min()}, double{std::numeric_limits<int>::max()}));
    }
    Emit(value);
  }

  void Rewind() override {
    // Without this, a rewind while the last value equals _from would be dropped as a repeat.
    _has_last = false;
    Emit(_from);
  }

 private:
  void Emit(int value) {
    // An empty weak_ptr counts as expired, so _guarded tells a counter made without a token from
    // one whose owner is gone.
    if (!_on_step || (_guarded && _lifetime.expired())) return;
    if (_has_last && value == _last) return;
    _has_last = true;
    _last = value;
    _on_step(value);
  }

  int _from, _to;
  std::function<void(int)> _on_step;
  std::weak_ptr<const void> _lifetime;
  bool _guarded;
  bool _has_last = false;
  int _last = 0;
};

class FloatCounterTrack final : public TweenTrack {
 public:
  FloatCounterTrack(float from, float to, std::function<void(float)> on_step, std::weak_ptr<const void> lifetime,
                    bool guarded)
      : _from(from), _to(to), _on_step(std::move(on_step)), _lifetime(std::move(lifetime)), _guarded(guarded) {}

  void Begin() override {}
  void Apply(float eased, bool at_end) override { Emit(at_end ? _to : Lerp(_from, _to, eased)); }
  void Rewind() override { Emit(_from); }

 private:
  void Emit(float value) {
    if (_on_step && !(_guarded && _lifetime.expired())) _on_step(value);
  }

  float _from, _to;
  std::function<void(float)> _on_step;
  std::weak_ptr<const void> _lifetime;
  bool _guarded;
};

template <class T>
Tween Make(Property<T> property, Mode mode, T param, double duration) {
  return Tween(std::make_unique<ValueTrack<T>>(std::move(property), mode, param), duration);
}

template <class T>
Tween MakePunch(Property<T> property, T strength, double duration, int vibrato, float elasticity) {
  auto track = std::make_unique<ValueTrack<T>>(std::move(property), Mode::Punch, strength, Swings(vibrato, duration),
                                               elasticity);
  // Linear because PunchShape already shapes the motion; another ease would space the swings
  // unevenly.
  return Tween(std::move(track), duration, Ease::Linear);
}

}  // namespace

// With 5 swings, t = 0.1 gives a peak of 0.9 and t = 0.3 a dip of -0.7 at elasticity 1; elasticity
// 0 flattens the dips to 0.
float PunchShape(float t, int swings, float elasticity) {
  t = std::clamp(t, 0.0f, 1.0f);
  float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(swings) * t);
  if (wave < 0) wave *= elasticity;
  return (1 - t) * wave;
}

Tween To(Property<float> p, float end, double d) { return Make(std::move(p), Mode::To, end, d); }
Tween To(Property<PointF> p, PointF end, double d) { return Make(std::move(p), Mode::To, end, d); }
Tween By(Property<float> p, float delta, double d) { return Make(std::move(p), Mode::By, delta, d); }
Tween By(Property<PointF> p, PointF delta, double d) { return Make(std::move(p), Mode::By, delta, d); }
Tween AngleTo(Property<float> p, float end, double d) { return Make(std::move(p), Mode::Angle, end, d); }

Tween Punch(Property<float> p, float strength, double d, int vibrato, float elasticity) {
  return MakePunch(std::move(p), strength, d, vibrato, elasticity);
}
Tween Punch(Property<PointF> p, PointF strength, double d, int vibrato, float elasticity) {
  return MakePunch(std::move(p), strength, d, vibrato, elasticity);
}

Tween Counter(int from, int to, double d, std::function<void(int)> on_step) {
  return Tween(std::make_unique<IntCounterTrack>(from, to, std::move(on_step), std::weak_ptr<const void>{}, false), d);
}
Tween Counter(int from, int to, double d, std::function<void(int)> on_step, std::weak_ptr<const void> lifetime) {
  // Guarded, so an empty or already expired token silences the counter from the start.
  return Tween(std::make_unique<IntCounterTrack>(from, to, std::move(on_step), std::move(lifetime), true), d);
}
Tween Counter(float from, float to, double d, std::function<void(float)> on_step) {
  return Tween(std::make_unique<FloatCounterTrack>(from, to, std::move(on_step), std::weak_ptr<const void>{}, false),
               d);
}
Tween Counter(float from, float to, double d, std::function<void(float)> on_step, std::weak_ptr<const void> lifetime) {
  return Tween(std::make_unique<FloatCounterTrack>(from, to, std::move(on_step), std::move(lifetime), true), d);
}

}  // namespace engine::tween
