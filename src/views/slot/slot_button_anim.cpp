/*
 * Moves the slot button between three heights, swapping its face picture on the way. The node
 * starts at the up position, and each push goes through Push, which replaces the running sequence
 * so that two moves do not compete.
 */
#include "views/slot/slot_button_anim.h"

#include "core/tween_helper.h"
#include "engine/anim/node_tweens.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"

namespace Tavrix::Slot {

void SlotButtonAnim::Awake() { GetNode().SetLocalPosition(PushUpY); }

void SlotButtonAnim::OnDisable() { TweenHelper::ResetSequence(_seq); }

void SlotButtonAnim::PushDown() { Push(PushDownY, "Down", DownPicture); }

void SlotButtonAnim::PushMiddle() { Push(PushMiddleY, "Middle", UpPicture); }

void SlotButtonAnim::PushUp() { Push(PushUpY, "Up", UpPicture); }

void SlotButtonAnim::Push(engine::PointF to, const char* state, const std::string& picture) {
  _state = state;
  // An empty picture name keeps the current face.
  if (Face != nullptr && !picture.empty()) Face->SetPicture(picture);
  _seq = TweenHelper::ReplaceSequence(_seq);
  _seq->Append(engine::tween::LocalMove(GetNode(), to, PUSH_SECONDS));
}

}  // namespace Tavrix::Slot
