/*
 * Drives a popup's fade and scale through one sequence, _seq, which Settle ends before another
 * starts. Open runs on enabling; Hide plays the closing, whose last callback deactivates the node,
 * and that brings OnDisable to restore full alpha and scale. _closing marks the time between, and
 * ShowPopup and IsPopupShown read it to tell a closing popup from an open one.
 */
#include "kit/popup_motion.h"

#include "core/tween_helper.h"
#include "engine/anim/node_tweens.h"
#include "engine/ui/hit_area.h"

namespace Tavrix::Scene::Kit {

std::vector<engine::Node*> PopupMotion::Parts() {
  if (!Moving.empty()) return Moving;
  std::vector<engine::Node*> parts;
  engine::Node& root = GetNode();
  for (size_t i = 0; i < root.ChildCount(); ++i) {
    engine::Node* child = root.Child(i);
    // The guard is a child of the root too, and Hide raises it before asking for the parts, so it
    // must be left out or it would shrink with them.
    if (child != _guard && child->Name() != "backdrop") parts.push_back(child);
  }
  return parts;
}

bool PopupMotion::IsMoving() const { return _seq && _seq->IsPlaying(); }

void PopupMotion::Settle() {
  // The callbacks are skipped, so a closing cut short here does not run its deactivation.
  TweenHelper::ResetSequence(_seq, true, false);
  _seq = nullptr;
}

void PopupMotion::SetGuard(bool on) {
  // The guard goes before its popup when the scene is torn down.
  if (_guard != nullptr && _guardLife.expired()) _guard = nullptr;
  if (on && _guard == nullptr) {
    _guard = &GetNode().AddChild("closing_guard");
    _guard->SetStretch();
    _guard->AddComponent<engine::HitArea>();
    _guardLife = _guard->Lifetime();
  }
  if (_guard == nullptr) return;
  _guard->SetActive(on);
  // Last sibling, so children added since the guard was made still lie under it.
  if (on) _guard->SetAsLastSibling();
}

void PopupMotion::Open() {
  engine::Node& root = GetNode();
  Settle();
  _closing = false;
  SetGuard(false);
  root.SetAlpha(0);
  _seq = TweenHelper::CreateSequence();
  // The joined tweens start with the fade: it takes 0.3 * 0.6 = 0.18 s, while the parts grow for
  // the full 0.3 s.
  _seq->Append(engine::tween::Fade(root, 1.f, OPEN_SECONDS * 0.6));
  for (engine::Node* part : Parts()) {
    part->SetLocalScale({OPEN_FROM_SCALE, OPEN_FROM_SCALE});
    _seq->Join(engine::tween::ScaleTo(*part, 1.f, OPEN_SECONDS).SetEase(engine::Ease::OutBack));
  }
}

void PopupMotion::Hide() {
  engine::Node& root = GetNode();
  if (!root.IsActive() || _closing) return;
  Settle();
  _closing = true;
  SetGuard(true);
  _seq = TweenHelper::CreateSequence();
  _seq->Append(engine::tween::Fade(root, 0.f, CLOSE_SECONDS).SetEase(engine::Ease::InQuad));
  for (engine::Node* part : Parts())
    _seq->Join(engine::tween::ScaleTo(*part, CLOSE_TO_SCALE, CLOSE_SECONDS).SetEase(engine::Ease::InQuad));
  engine::Node* node = &root;
  _seq->AppendCallback([node] { node->SetActive(false); });
}

void PopupMotion::OnDisable() {
  // Hidden (by the closing or from outside): the next showing starts clean.
  Settle();
  _closing = false;
  SetGuard(false);
  GetNode().SetAlpha(1);
  for (engine::Node* part : Parts()) part->SetLocalScale({1, 1});
}

void ShowPopup(engine::Node& node) {
  // A popup asked for again while it closes opens afresh, so its views run
  // their showing (OnEnable) again.
  const auto* motion = node.GetComponent<PopupMotion>();
  // Deactivating first runs OnDisable, which clears _closing; SetActive(true) alone would change
  // nothing on a node still active.
  if (motion != nullptr && node.ActiveSelf() && motion->IsClosing()) node.SetActive(false);
  node.SetActive(true);
}

void HidePopup(engine::Node& node) {
  auto* motion = node.GetComponent<PopupMotion>();
  if (motion != nullptr && motion->IsActiveAndEnabled()) {
    motion->Hide();
    return;
  }
  node.SetActive(false);
}

bool IsPopupShown(const engine::Node& node) {
  if (!node.ActiveSelf()) return false;
  const auto* motion = node.GetComponent<PopupMotion>();
  return motion == nullptr || !motion->IsClosing();
}

}  // namespace Tavrix::Scene::Kit
