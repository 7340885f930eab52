#pragma once
// The hammer on the build button: it knocks on the button's face twice
// (lifts, strikes, settles back), rests, and knocks again, for ever, while
// the animation is enabled. It turns about its node's pivot (the hand's
// place on the handle) by angles from its rest pose, and stays shown.

#include "engine/anim/sequence.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
}

namespace Tavrix {

class AnimBuild : public engine::Component {
 public:
  static constexpr float LIFT_TIME = 0.16f;
  static constexpr float STRIKE_TIME = 0.07f;
  static constexpr float SETTLE_TIME = 0.12f;
  static constexpr float REST_TIME = 1.1f;
  static constexpr int KNOCKS = 2;
  // Degrees from the rest pose, counter-clockwise: the lift turns the head
  // back, the strike a little past the rest pose.
  static constexpr float LIFT_ANGLE = -26.0f;
  static constexpr float STRIKE_ANGLE = 8.0f;

  engine::Node* Hammer = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::SequencePtr _seq;
};

}  // namespace Tavrix
