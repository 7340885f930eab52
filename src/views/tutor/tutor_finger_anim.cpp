/*
 * Loops the tutorial finger between two anchored positions, either as a tap or as a swipe with a
 * filling trail. The loop is built from StartPos, EndPos and Type when the node is enabled, so
 * code that changes them has to disable and enable the node to see the effect.
 */
#include "views/tutor/tutor_finger_anim.h"

#include "core/tween_helper.h"
#include "engine/anim/node_tweens.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"

namespace Tavrix::Tutor {

TutorFingerAnim::~TutorFingerAnim() { TweenHelper::ResetSequence(_sequence, false); }

void TutorFingerAnim::OnEnable() {
  if (!AutoStart) return;
  switch (Type) {
    case TypeAnim::Click:
      PlayClick();
      break;
    case TypeAnim::Swap:
      PlaySwap();
      break;
    default:
      engine::log::Error("Type {0} isn't support", static_cast<int>(Type));
      break;
  }
}

void TutorFingerAnim::OnDisable() {
  TweenHelper::ResetSequence(_sequence);
  _sequence.reset();
}

void TutorFingerAnim::PlayClick() {
  engine::Node& node = GetNode();
  _sequence = TweenHelper::ReplaceSequence(_sequence);
  // The zero-length move makes each round begin exactly at StartPos; a full round lasts 0.85 s.
  _sequence->Append(engine::tween::AnchoredMove(node, StartPos, 0))
      .Append(engine::tween::AnchoredMove(node, EndPos, CLICK_DOWN_SECONDS).SetEase(engine::Ease::OutQuart))
      .Append(engine::tween::AnchoredMove(node, StartPos, CLICK_BACK_SECONDS).SetEase(engine::Ease::Linear))
      .SetLoops(-1);
}

void TutorFingerAnim::PlaySwap() {
  engine::Node& node = GetNode();
  _sequence = TweenHelper::ReplaceSequence(_sequence);
  _sequence->Append(engine::tween::AnchoredMove(node, StartPos, 0));
  // Join runs alongside the step appended last, so this reset must follow the jump directly, and
  // the fill to 1 must follow the long move.
  if (VisualScroll != nullptr) _sequence->Join(engine::tween::Fill(*VisualScroll, 0, 0));
  _sequence->Append(engine::tween::AnchoredMove(node, EndPos, SWAP_SECONDS).SetEase(engine::Ease::OutQuart));
  if (VisualScroll != nullptr) {
    _sequence->Join(engine::tween::Fill(*VisualScroll, 1, SWAP_SECONDS).SetEase(engine::Ease::OutQuart));
  }
  _sequence->SetLoops(-1);
}

}  // namespace Tavrix::Tutor
