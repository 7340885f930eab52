#pragma once
// The hammers beside the build button: each in turn appears, strikes twice
// and hides, for ever, while the animation is enabled. A mirrored hammer
// (negative x scale) strikes the other way.

#include <vector>

#include "engine/anim/sequence.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
}

namespace Tavrix {

class AnimBuild : public engine::Component {
 public:
  static constexpr float STRIKE_TIME = 0.1f;
  static constexpr float RETURN_TIME = 0.15f;

  std::vector<engine::Node*> Hammers;
  float MaxAngle = -60.0f;

  // The angle hammer `hammer` strikes to.
  float StrikeAngle(const engine::Node& hammer) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::SequencePtr _seq;
};

}  // namespace Tavrix
