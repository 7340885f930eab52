/*
 * Derives one scale and one offset from the window size; the conversions in both directions read
 * that pair, so a new size has to pass through Recompute first.
 */
#include "engine/scene/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {

Canvas::Canvas() { Recompute(); }

void Canvas::SetWindowSize(SizeF pixels) {
  if (!(std::isfinite(pixels.w) && std::isfinite(pixels.h) && pixels.w > 0 && pixels.h > 0)) {
    log::Warning("Canvas: ignoring window size {0} x {1}", pixels.w, pixels.h);
    return;
  }
  if (pixels == _window) return;
  _window = pixels;
  Recompute();
}

void Canvas::SetSafeTop(float pixels) {
  if (!std::isfinite(pixels) || pixels < 0) pixels = 0;
  if (pixels == _safe_top) return;
  _safe_top = pixels;
  ++_version;
}

void Canvas::Recompute() {
  // The tighter axis sets the scale and the other gets equal bars: a 1080 x 2400 window gives
  // min(1, 1.25) = 1 and offset (0, 240).
  _scale = std::min(_window.w / REFERENCE_WIDTH, _window.h / REFERENCE_HEIGHT);
  _offset = {(_window.w - REFERENCE_WIDTH * _scale) * 0.5f, (_window.h - REFERENCE_HEIGHT * _scale) * 0.5f};
  ++_version;
}

float Canvas::SafeTopReference() const {
  // The top bar absorbs the strip first: with a bar of 240, a strip of 300 leaves 60 pixels, or 60
  // units at scale 1.
  float overlap = _safe_top - _offset.y;
  if (overlap <= 0 || _scale <= 0) return 0;
  return std::min(overlap / _scale, REFERENCE_HEIGHT);
}

RectF Canvas::ScreenRect() const { return {_offset.x, _offset.y, REFERENCE_WIDTH * _scale, REFERENCE_HEIGHT * _scale}; }

PointF Canvas::ReferenceToScreen(PointF r) const {
  return {_offset.x + r.x * _scale, _offset.y + (REFERENCE_HEIGHT - r.y) * _scale};
}

PointF Canvas::ScreenToReference(PointF p) const {
  if (_scale <= 0) return {};
  return {(p.x - _offset.x) / _scale, REFERENCE_HEIGHT - (p.y - _offset.y) / _scale};
}

}  // namespace engine
