#pragma once
// The reference canvas: 1080 x 1920 reference units shown in the window at
// scale = min(w / 1080, h / 1920), centred (letterboxed, portrait).
//
// Coordinates:
// - Reference units: origin at the bottom-left corner of the canvas, y up;
//   the canvas spans (0, 0) to (1080, 1920). Node positions, rectangles and
//   sizes are in these units (scaled by the nodes' own scales).
// - Window pixels: origin at the window's top-left corner, y down, as pointer
//   events and IDrawTarget use them.
//
// The safe area is the window minus an unsafe top strip (a notch), given in
// window pixels; SafeTopReference() is the part of that strip that overlaps
// the canvas, in reference units.

#include <cstdint>

#include "engine/scene/draw_target.h"

namespace engine {

class Canvas {
 public:
  static constexpr float REFERENCE_WIDTH = 1080;
  static constexpr float REFERENCE_HEIGHT = 1920;

  Canvas();

  SizeF WindowSize() const { return _window; }
  // Non-positive or non-finite sizes are logged and ignored.
  void SetWindowSize(SizeF pixels);
  float SafeTop() const { return _safe_top; }
  // Top inset in window pixels; negative or non-finite values count as 0.
  void SetSafeTop(float pixels);

  float Scale() const { return _scale; }
  // Window position of the canvas's top-left corner (the letterbox bars' size).
  PointF Offset() const { return _offset; }
  float SafeTopReference() const;
  // The canvas rectangle in reference units: (0, 0, 1080, 1920).
  RectF ReferenceRect() const { return {0, 0, REFERENCE_WIDTH, REFERENCE_HEIGHT}; }
  // The canvas as drawn in the window, in pixels.
  RectF ScreenRect() const;

  PointF ReferenceToScreen(PointF reference) const;
  PointF ScreenToReference(PointF pixels) const;

  // Bumped on every change of the window size or safe area.
  uint64_t Version() const { return _version; }

 private:
  void Recompute();

  SizeF _window{REFERENCE_WIDTH, REFERENCE_HEIGHT};
  float _safe_top = 0;
  float _scale = 1;
  PointF _offset;
  uint64_t _version = 0;
};

}  // namespace engine
