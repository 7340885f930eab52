/*
 * Computes eased progress from linear progress, choosing a power or overshoot formula per curve.
 * Evaluate clamps its input and returns the end value early, so the formulas work on t from 0 to
 * just below 1. The power curves share In, Out and InOut and differ only in the exponent they
 * pass.
 */
#include "engine/anim/easing.h"

#include <algorithm>

namespace engine {
namespace {

// Overshoot of the "back" curves: about 10 % past the end for OutBack.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float Pow(float x, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}

float In(float t, int n) { return Pow(t, n); }
float Out(float t, int n) { return 1 - Pow(1 - t, n); }
// Two half-size copies of the power curve meet at 0.5: with n = 2, t = 0.25 gives 0.125 and t =
// 0.75 gives 0.875.
float InOut(float t, int n) {
  if (t < 0.5f) return Pow(2 * t, n) / 2;
  return 1 - Pow(2 - 2 * t, n) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (t >= 1) return 1;  // exact end whatever the rounding of a curve
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return In(t, 2);
    case Ease::OutQuad:
      return Out(t, 2);
    case Ease::InOutQuad:
      return InOut(t, 2);
    case Ease::InCubic:
      return In(t, 3);
    case Ease::OutCubic:
      return Out(t, 3);
    case Ease::InOutCubic:
      return InOut(t, 3);
    case Ease::InQuart:
      return In(t, 4);
    case Ease::OutQuart:
      return Out(t, 4);
    case Ease::InOutQuart:
      return InOut(t, 4);
    case Ease::InBack:
      // Dips below 0 first, since the bracket is negative for small t: t = 0.5 gives about -0.088.
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1;
      // u runs from -1 to 0, which mirrors InBack: t = 0.5 gives about 1.088.
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack: {
      const float u = 2 * t;
      if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      const float v = u - 2;
      return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
    }
  }
  // Reached only by an Ease value outside the listed enumerators, which then acts as linear.
  return t;
}

std::string_view EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear:
      return "Linear";
    case Ease::InQuad:
      return "InQuad";
    case Ease::OutQuad:
      return "OutQuad";
    case Ease::InOutQuad:
      return "InOutQuad";
    case Ease::InCubic:
      return "InCubic";
    case Ease::OutCubic:
      return "OutCubic";
    case Ease::InOutCubic:
      return "InOutCubic";
    case Ease::InQuart:
      return "InQuart";
    case Ease::OutQuart:
      return "OutQuart";
    case Ease::InOutQuart:
      return "InOutQuart";
    case Ease::InBack:
      return "InBack";
    case Ease::OutBack:
      return "OutBack";
    case Ease::InOutBack:
      return "InOutBack";
  }
  return "Unknown";
}

}  // namespace engine
