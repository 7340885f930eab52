/*
 * Appends a short "+N" pop-up to a sequence owned by the caller, leaving the label hidden before
 * and after.
 */
#include "views/slot/anim_energy.h"

#include <string>

#include "engine/anim/node_tweens.h"
#include "engine/scene/node.h"
#include "engine/ui/text_label.h"

namespace Tavrix::Slot {

void AnimEnergy::Awake() {
  if (EnergyText != nullptr) EnergyText->GetNode().SetActive(false);
}

engine::Sequence& AnimEnergy::GetAnim(engine::Sequence& seq, int count) {
  if (EnergyText == nullptr) return seq;
  engine::Node& node = EnergyText->GetNode();
  node.SetActive(true);
  // Scale zero is set at once, not in the sequence, so the label's old text stays unseen until the
  // callback replaces it.
  node.SetLocalScale({0, 0});
  engine::TextLabel* text = EnergyText;
  seq.AppendCallback([text, count, life = text->Lifetime()] {
    if (!life.expired()) text->SetText("+" + std::to_string(count));
  });
  seq.Append(engine::tween::ScaleTo(node, Scale, TimeEnergy).SetEase(engine::Ease::OutBack));
  // Runs later, when the node may be gone, so its lifetime is checked first.
  seq.AppendCallback([&node, life = node.Lifetime()] {
    if (!life.expired()) node.SetActive(false);
  });
  return seq;
}

}  // namespace Tavrix::Slot
