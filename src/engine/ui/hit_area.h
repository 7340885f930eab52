#pragma once
// An invisible raycast target: catches pointer presses on its node's
// rectangle and draws nothing (swipe surfaces, tap areas).

#include "engine/scene/component.h"

namespace engine {

class HitArea : public Component {
 public:
  bool IsRaycastTarget() const override { return true; }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<HitArea>(*this); }
};

}  // namespace engine
