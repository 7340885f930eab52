#pragma once
// Fits its node to the safe part of its parent: fills the parent except the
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

}  // namespace engine
