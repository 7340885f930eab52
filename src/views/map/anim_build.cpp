#include "views/map/anim_build.h"

#include "core/tween_helper.h"
#include "engine/anim/node_tweens.h"
#include "engine/scene/node.h"

namespace Tavrix {

float AnimBuild::StrikeAngle(const engine::Node& hammer) const {
  const float sign = hammer.LocalScale().x >= 0 ? 1.0f : -1.0f;
  return -(MaxAngle * sign);
}

void AnimBuild::OnEnable() {
  for (engine::Node* hammer : Hammers) {
    if (hammer == nullptr) continue;
    hammer->SetLocalRotation(0);
    hammer->SetActive(false);
  }
  _seq = TweenHelper::ReplaceSequence(_seq);
  for (engine::Node* hammer : Hammers) {
    if (hammer == nullptr) continue;
    const auto life = hammer->Lifetime();
    _seq->AppendCallback([hammer, life] {
      if (!life.expired()) hammer->SetActive(true);
    });
    const float angle = StrikeAngle(*hammer);
    for (int strike = 0; strike < 2; ++strike) {
      _seq->Append(engine::tween::LocalRotate(*hammer, angle, STRIKE_TIME).SetEase(engine::Ease::OutCubic));
      _seq->Append(engine::tween::LocalRotate(*hammer, 0.0f, RETURN_TIME).SetEase(engine::Ease::Linear));
    }
    _seq->AppendCallback([hammer, life] {
      if (!life.expired()) hammer->SetActive(false);
    });
  }
  _seq->SetLoops(-1);
}

void AnimBuild::OnDisable() { TweenHelper::ResetSequence(_seq); }

}  // namespace Tavrix
