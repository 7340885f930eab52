#pragma once
// The shield won on the machine flying to the shield counter. When the
// counter was full (the shield became energy) the shield wobbles and
// shrinks away at the end of its flight.

#include "engine/anim/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/draw_target.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace Tavrix::Slot {

class AnimShield : public engine::Component {
 public:
  static constexpr double PUNCH_SECONDS = 0.5;
  static constexpr float PUNCH_DEGREES = 30;
  static constexpr double SHRINK_SECONDS = 0.25;

  engine::Image* ShieldImage = nullptr;
  engine::Node* StartPos = nullptr;
  engine::Node* EndPos = nullptr;
  engine::PointF StartScale{1, 1};
  engine::PointF EndScale{0.5f, 0.5f};
  float TimeFry = 1;

  // Appends the flight to `seq` for a shield that gave `count` energy (0:
  // it was stored) and returns `seq`.
  engine::Sequence& GetAnim(engine::Sequence& seq, int count);

 protected:
  void OnEnable() override;
};

}  // namespace Tavrix::Slot
