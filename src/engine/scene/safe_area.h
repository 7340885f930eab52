#pragma once
// SafeArea fits its node to the safe part of its parent: fills the parent except the
// unsafe top strip (Canvas::SafeTopReference, from the display's top inset),
// and follows size changes. Meant for a node directly under a canvas-sized
// root; children lay out inside the safe rectangle.

#include "engine/scene/component.h"

namespace engine {

class SafeArea : public Component {
 public:
  // Re-applies the fit (also done when woken and on every size change).
  void Apply();
  std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new SafeArea(*this)); }
  SafeArea() = default;

 protected:
  SafeArea(const SafeArea& other) : Component(other) {}
  void Awake() override { Apply(); }
  void OnSizeChanged() override { Apply(); }
};

// The opposite, for a background inside a safe-area-fitted parent: fills the
// parent and reaches up behind the unsafe top strip as well, so the notch
// shows the screen's own picture, never what lies above it.
class BehindNotch : public Component {
 public:
  void Apply();
  std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new BehindNotch(*this)); }
  BehindNotch() = default;

 protected:
  BehindNotch(const BehindNotch& other) : Component(other) {}
  void Awake() override { Apply(); }
  void OnSizeChanged() override { Apply(); }
};

// For pieces that hang from the safe area's top over art drawn for the whole
// canvas (a mini-game's banners over the rival's village): scales its node
// (stretched over the safe area, pivot at its top centre) so that what it
// holds, `height` units tall, still ends above the canvas line `limit` below
// a notch: scale (limit - notch) / height, at most 1, never under `min_scale`.
class NotchShrink : public Component {
 public:
  NotchShrink(float height, float limit, float min_scale = 0.6f)
      : _height(height), _limit(limit), _min_scale(min_scale) {}
  void Apply();
  std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new NotchShrink(*this)); }

 protected:
  NotchShrink(const NotchShrink& other) = default;
  void Awake() override { Apply(); }
  void OnSizeChanged() override { Apply(); }

 private:
  float _height, _limit, _min_scale;
};

// A screen drawn for the whole reference canvas (its parts placed from the
// canvas's corners): lays its node out as a 1080 x 1920 canvas scaled down
// uniformly to fit its parent (a screen shortened by a notch), standing on
// the parent's bottom edge and centred across it. At full height it is the
// parent itself.
class CanvasFit : public Component {
 public:
  void Apply();
  std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new CanvasFit(*this)); }
  CanvasFit() = default;

 protected:
  CanvasFit(const CanvasFit& other) : Component(other) {}
  void Awake() override { Apply(); }
  void OnSizeChanged() override { Apply(); }
};

}  // namespace engine
