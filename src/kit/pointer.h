#pragma once
// Pointer positions arrive in window pixels, y down. Swipe and drag maths
// (angles to "up", "a downward drag") is written y-up: convert first.

#include "engine/scene/draw_target.h"

namespace Tavrix::Scene::Kit {

// A press that ends less than this many window pixels from where it began
// is a tap; one that moved further is a swipe (the screen switcher's rule).
inline constexpr float SWIPE_MIN_PIXELS = 8.5f;

// A window-pixel movement as a y-up vector (same length).
inline engine::PointF ToYUp(engine::PointF pixelDelta) { return {pixelDelta.x, -pixelDelta.y}; }
// The y-up movement from `from` to `to`, both window pixels.
inline engine::PointF YUpDelta(engine::PointF from, engine::PointF to) { return ToYUp({to.x - from.x, to.y - from.y}); }

}  // namespace Tavrix::Scene::Kit
