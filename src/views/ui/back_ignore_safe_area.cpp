#include "views/ui/back_ignore_safe_area.h"

#include "engine/scene/canvas.h"
#include "engine/scene/node.h"

namespace Tavrix::UI {

void BackIgnoreSafeArea::Apply() {
  if (!IsActiveAndEnabled()) return;
  engine::Node& node = GetNode();
  engine::Node* parent = node.Parent();
  // The canvas corners in the parent's local space (translation and scale;
  // a background is never rotated).
  const engine::Affine2D to_parent = parent ? parent->LocalToWorld().Inverse() : engine::Affine2D{};
  const engine::PointF a = to_parent.Apply({0, 0});
  const engine::PointF b = to_parent.Apply({engine::Canvas::REFERENCE_WIDTH, engine::Canvas::REFERENCE_HEIGHT});
  const engine::RectF parent_rect = parent ? parent->Rect() : engine::RectF{0, 0, 0, 0};
  node.SetPivot({0, 0});
  node.SetAnchors({0, 0}, {0, 0});
  node.SetSizeDelta({b.x - a.x, b.y - a.y});
  node.SetAnchoredPosition({a.x - parent_rect.x, a.y - parent_rect.y});
}

}  // namespace Tavrix::UI
