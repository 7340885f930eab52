/*
 * Compares easing curves with values worked out from their formulas, then checks the rules they
 * share: start at zero, end at one, and clamp time outside that range. The first test samples
 * inside the curves, where their shapes differ; the second loops over the enum and looks at the
 * ends.
 */
#include "engine/anim/easing.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;  // from the curve's formula, worked by hand
};

TEST(Easing, CurvesAtChosenTimes) {
  // Back curves leave the 0 to 1 range: InBack at 0.5 is 0.25 * (1.35079 - 1.70158) = -0.0876975.
  // InOutBack uses s * 1.525, which explains its larger dip.
  const std::vector<EaseCase> cases = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},  // 1 - (1 - t)^2
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InOutQuad, 0.25f, 0.125f},  // 2 t^2
      {Ease::InOutQuad, 0.75f, 0.875f},  // 1 - (2 - 2t)^2 / 2
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},  // 1 - (1 - t)^3
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},      // 1 - (1 - t)^4
      {Ease::InOutQuart, 0.25f, 0.03125f},  // 8 t^4
      {Ease::InOutQuart, 0.75f, 0.96875f},
      // Back curves, overshoot s = 1.70158.
      {Ease::InBack, 0.5f, -0.0876975f},  // t^2 ((s + 1) t - s)
      {Ease::OutBack, 0.5f, 1.0876975f},  // 1 + u^2 ((s + 1) u + s), u = t - 1
      {Ease::InOutBack, 0.25f, -0.0996819f},
      {Ease::InOutBack, 0.75f, 1.0996819f},
  };
  for (const EaseCase& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
  }
}

TEST(Easing, EveryCurveStartsAtZeroEndsExactlyAtOneAndClamps) {
  // Relies on consecutive enum values with InOutBack last; a curve added after it would not be
  // covered.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBack); ++i) {
    const Ease ease = static_cast<Ease>(i);
    EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-6f) << EaseName(ease);
    // Exact, unlike the start, so that an animation finishes precisely on its target.
    EXPECT_EQ(Evaluate(ease, 1), 1.0f) << EaseName(ease);
    EXPECT_EQ(Evaluate(ease, 2), 1.0f) << EaseName(ease);
    EXPECT_NEAR(Evaluate(ease, -1), 0, 1e-6f) << EaseName(ease);
  }
}

TEST(Easing, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

}  // namespace
}  // namespace engine
