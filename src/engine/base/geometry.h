#pragma once
// The plain geometry values every layer shares: colours, points, sizes and
// axis-aligned rectangles. Nothing here knows the scene or a renderer.

#include <cstdint>

namespace engine {

struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(const Color&, const Color&) = default;
};

struct PointF {
  float x = 0, y = 0;
  friend bool operator==(const PointF&, const PointF&) = default;
};

struct SizeF {
  float w = 0, h = 0;
  friend bool operator==(const SizeF&, const SizeF&) = default;
};

// Axis-aligned rectangle in window pixels, origin top-left, y down.
struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(PointF p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  friend bool operator==(const RectF&, const RectF&) = default;
};

}  // namespace engine
