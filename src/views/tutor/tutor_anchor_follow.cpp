/*
 * Keeps a tutorial step's ring and finger on a control that belongs to another screen. Follow
 * looks the control up by name on each update, hides both visuals when there is none, and
 * otherwise converts its centre to canvas coordinates and then to each visual's own anchored
 * position. The last placed centre is kept, so the finger's loop restarts only on a real move or a
 * forced pass.
 */
#include "views/tutor/tutor_anchor_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_dump.h"
#include "engine/ui/image.h"
#include "views/tutor/tutor_finger_anim.h"

namespace Tavrix::Scene {
engine::Node* TutorAnchorFollow::FindAnchor() const {
  for (const std::string& name : AnchorNames) {
    if (engine::Node* found = engine::FindNodeBySuffix(GetScene(), name)) return found;
  }
  return nullptr;
}

void TutorAnchorFollow::OnEnable() {
  _placed = false;
  Follow(true);
}

void TutorAnchorFollow::Update() { Follow(false); }

engine::PointF TutorAnchorFollow::AnchoredFor(const engine::Node& node, engine::PointF world) {
  engine::PointF local = world;
  if (const engine::Node* parent = node.Parent()) local = parent->LocalToWorld().Inverse().Apply(world);
  // Local position = anchor point + anchored position.
  const engine::PointF position = node.LocalPosition();
  const engine::PointF anchored = node.AnchoredPosition();
  // The bracketed difference is the anchor point in the parent's space. With local.x 300,
  // position.x 120 and anchored.x 100 the anchor lies at 20, so the result is 280.
  return {local.x - (position.x - anchored.x), local.y - (position.y - anchored.y)};
}

void TutorAnchorFollow::Follow(bool force) {
  engine::Node* anchor = FindAnchor();
  const bool visible = anchor != nullptr;
  if (Highlight != nullptr && Highlight->ActiveSelf() != visible) Highlight->SetActive(visible);
  // A finger that has to appear is not switched on here: force takes the pass beyond the tolerance
  // check to the end, where it is enabled with its new positions.
  if (Finger != nullptr && Finger->GetNode().ActiveSelf() != visible) {
    if (!visible) Finger->GetNode().SetActive(false);
    force = true;
  }
  if (!visible) {
    _placed = false;
    return;
  }
  const engine::RectF rect = anchor->Rect();
  const engine::Affine2D toWorld = anchor->LocalToWorld();
  const engine::PointF centre = toWorld.Apply({rect.x + rect.w / 2, rect.y + rect.h / 2});
  // Measured from the last placed centre, not the last frame's, so slow drift adds up: a 1-unit
  // shift is skipped, a second one reaches 2 and is followed.
  if (!force && _placed && std::fabs(centre.x - _lastCentre.x) < MOVE_TOLERANCE &&
      std::fabs(centre.y - _lastCentre.y) < MOVE_TOLERANCE) {
    return;
  }
  _placed = true;
  _lastCentre = centre;

  if (Highlight != nullptr) {
    const engine::PointF scale = toWorld.ScaleFactors();
    // At scale 1 with a margin of 90, a 200 by 100 control gets a 290 by 190 highlight, whose ends
    // are then rounded by 95.
    const engine::SizeF size{rect.w * std::fabs(scale.x) + HighlightMargin,
                             rect.h * std::fabs(scale.y) + HighlightMargin};
    Highlight->SetSizeDelta({size.w, size.h});
    Highlight->SetAnchoredPosition(AnchoredFor(*Highlight, centre));
    // Round ends as wide as the short side: a ring on a square control, a
    // pill around a bar or a wide button.
    if (HighlightRoundBorder > 0) {
      if (auto* image = Highlight->GetComponent<engine::Image>()) {
        image->SetSlice(HighlightRoundBorder, std::min(size.w, size.h) / 2);
      }
    }
  }
  if (Finger != nullptr) {
    engine::Node& finger = Finger->GetNode();
    const engine::PointF at = AnchoredFor(finger, centre);
    Finger->StartPos = {at.x + FingerStartOffset.x, at.y + FingerStartOffset.y};
    Finger->EndPos = {at.x + FingerEndOffset.x, at.y + FingerEndOffset.y};
    // Restart the loop from the new positions.
    finger.SetActive(false);
    finger.SetActive(true);
  }
}

}  // namespace Tavrix::Scene
