#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the eased
// progress. Every curve gives 0 at t = 0 and exactly 1 at t = 1; the "back"
// curves overshoot in between.

#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,  // the default of every tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InBack,
  OutBack,
  InOutBack,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress of `t`; `t` is clamped to [0, 1] first.
float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);

}  // namespace engine
