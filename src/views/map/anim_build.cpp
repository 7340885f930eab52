#include "views/map/anim_build.h"

#include "core/tween_helper.h"
#include "engine/anim/node_tweens.h"
#include "engine/scene/node.h"

namespace Tavrix {

void AnimBuild::OnEnable() {
  _seq = TweenHelper::ReplaceSequence(_seq);
  if (Hammer == nullptr) return;
  Hammer->SetLocalRotation(0);
  for (int knock = 0; knock < KNOCKS; ++knock) {
    _seq->Append(engine::tween::LocalRotate(*Hammer, LIFT_ANGLE, LIFT_TIME).SetEase(engine::Ease::OutCubic));
    _seq->Append(engine::tween::LocalRotate(*Hammer, STRIKE_ANGLE, STRIKE_TIME).SetEase(engine::Ease::InQuad));
    _seq->Append(engine::tween::LocalRotate(*Hammer, 0.0f, SETTLE_TIME).SetEase(engine::Ease::OutQuad));
  }
  _seq->AppendInterval(REST_TIME);
  _seq->SetLoops(-1);
}

// The hammer may already be gone (children are destroyed first): only the
// knocking stops here; the next enable starts from the rest pose.
void AnimBuild::OnDisable() { TweenHelper::ResetSequence(_seq, false); }

}  // namespace Tavrix
