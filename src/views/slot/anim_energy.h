#pragma once
// The "+N" energy pop-up that grows out of nothing and vanishes.

#include "engine/anim/sequence.h"
#include "engine/scene/component.h"

namespace engine {
class TextLabel;
}  // namespace engine

namespace Tavrix::Slot {

class AnimEnergy : public engine::Component {
 public:
  engine::TextLabel* EnergyText = nullptr;
  float TimeEnergy = 0.5f;
  float Scale = 1.5f;

  // Shows the text at scale 0 now and appends "+count", the growth and the
  // hiding to `seq`; returns `seq`.
  engine::Sequence& GetAnim(engine::Sequence& seq, int count);

 protected:
  void Awake() override;
};

}  // namespace Tavrix::Slot
