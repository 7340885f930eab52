/*
 * Appends a shield's flight to the caller's sequence and hides the image again at the end. The
 * start is set by a callback when the sequence gets there, whereas the end point is read while the
 * sequence is being built. Without a shield image the sequence comes back unchanged.
 */
#include "views/slot/anim_shield.h"

#include "engine/anim/node_tweens.h"
#include "engine/anim/property_tween.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"

namespace Tavrix::Slot {
namespace {

// Wraps the world position as a tween property; the node's lifetime goes along because both
// accessors keep a raw pointer.
engine::Property<engine::PointF> WorldPositionOf(engine::Node& node) {
  engine::Node* n = &node;
  return engine::MakeProperty<engine::PointF>([n] { return n->WorldPosition(); },
                                              [n](engine::PointF p) { n->SetWorldPosition(p); }, node.Lifetime());
}

}  // namespace

void AnimShield::OnEnable() {
  if (ShieldImage != nullptr) ShieldImage->GetNode().SetActive(false);
}

engine::Sequence& AnimShield::GetAnim(engine::Sequence& seq, int count) {
  if (ShieldImage == nullptr) return seq;
  engine::Node& shield = ShieldImage->GetNode();
  engine::Node* start = StartPos;
  const engine::PointF startScale = StartScale;
  seq.AppendCallback([&shield, start, startScale, life = shield.Lifetime()] {
    if (life.expired()) return;
    shield.SetActive(true);
    if (start != nullptr) shield.SetWorldPosition(start->WorldPosition());
    shield.SetLocalScale(startScale);
  });
  // Fixed at build time: a target that moves afterwards is not followed. With no EndPos the
  // shield's position at this moment is used.
  const engine::PointF end = EndPos ? EndPos->WorldPosition() : shield.WorldPosition();
  seq.Append(engine::tween::To(WorldPositionOf(shield), end, TimeFry).SetEase(engine::Ease::OutCubic));
  // A stored shield (count 0) reaches its end size early, at 0.7 s of a 1 s flight; otherwise
  // scaling lasts the whole flight.
  seq.Join(engine::tween::ScaleTo(shield, EndScale, count != 0 ? TimeFry : 0.7 * TimeFry));
  if (count != 0) {
    // A turn in the picture's plane stands in for the wobble about x and y.
    seq.Append(engine::tween::PunchRotation(shield, PUNCH_DEGREES, PUNCH_SECONDS, 10, 1));
    seq.Append(engine::tween::ScaleTo(shield, 0.0f, SHRINK_SECONDS));
  }
  seq.AppendCallback([&shield, life = shield.Lifetime()] {
    if (!life.expired()) shield.SetActive(false);
  });
  return seq;
}

}  // namespace Tavrix::Slot
