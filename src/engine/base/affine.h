#pragma once
// 2D affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty). Used for
// node-to-canvas transforms (reference units, y up).

#include <cmath>
#include <numbers>

#include "engine/base/geometry.h"

namespace engine {

struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2D Translate(PointF p) { return {1, 0, 0, 1, p.x, p.y}; }
  // Translation, then rotation (degrees, counter-clockwise), then scale, as
  // applied to a point: T * R * S.
  static Affine2D Trs(PointF position, float degrees, PointF scale) {
    float r = degrees * std::numbers::pi_v<float> / 180.f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
  }

  PointF Apply(PointF p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  PointF ApplyVector(PointF v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

  float Determinant() const { return a * d - b * c; }
  // Inverse; a degenerate transform (zero scale) inverts to one that maps
  // everything to the origin's preimage-free point far away, so hit tests miss.
  Affine2D Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 1e30f, 1e30f};
    float id = 1.f / det;
    Affine2D r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
  // Rotation of the x axis, degrees counter-clockwise.
  float RotationDegrees() const { return std::atan2(b, a) * 180.f / std::numbers::pi_v<float>; }
  PointF ScaleFactors() const {
    float sx = std::hypot(a, b);
    float sy = sx > 0 ? Determinant() / sx : std::hypot(c, d);
    return {sx, sy};
  }

  friend Affine2D operator*(const Affine2D& l, const Affine2D& r) {
    return {l.a * r.a + l.c * r.b, l.b * r.a + l.d * r.b,          l.a * r.c + l.c * r.d,
            l.b * r.c + l.d * r.d, l.a * r.tx + l.c * r.ty + l.tx, l.b * r.tx + l.d * r.ty + l.ty};
  }
};

}  // namespace engine
