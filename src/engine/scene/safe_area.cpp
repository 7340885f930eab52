#include "engine/scene/safe_area.h"

#include <algorithm>

#include "engine/scene/canvas.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

// Stretches `node` over its parent with its top edge moved by `inset`
// canvas units (down when negative), the bottom edge on the parent's bottom.
void FitTop(Node& node, float inset) {
  // The inset is in canvas units; divide by the ancestors' vertical scale.
  float scale = 1;
  if (Node* parent = node.Parent()) scale = parent->LocalToWorld().ScaleFactors().y;
  if (scale > 1e-6f) inset /= scale;
  node.SetAnchors({0, 0}, {1, 1});
  node.SetSizeDelta({0, inset});
  node.SetAnchoredPosition({0, inset * node.Pivot().y});
}

}  // namespace

void SafeArea::Apply() { FitTop(GetNode(), -GetScene().GetCanvas().SafeTopReference()); }

void BehindNotch::Apply() { FitTop(GetNode(), GetScene().GetCanvas().SafeTopReference()); }

void NotchShrink::Apply() {
  const float notch = GetScene().GetCanvas().SafeTopReference();
  const float scale = _height > 0 ? std::clamp((_limit - notch) / _height, _min_scale, 1.f) : 1.f;
  GetNode().SetLocalScale({scale, scale});
}

void CanvasFit::Apply() {
  Node& node = GetNode();
  const Node* parent = node.Parent();
  if (parent == nullptr) return;
  const RectF room = parent->Rect();
  float scale = std::min(room.w / Canvas::REFERENCE_WIDTH, room.h / Canvas::REFERENCE_HEIGHT);
  if (!(scale > 0)) scale = 1;
  node.SetAnchors({0.5f, 0}, {0.5f, 0});
  node.SetPivot({0.5f, 0});
  node.SetSizeDelta({Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT});
  node.SetAnchoredPosition({0, 0});
  node.SetLocalScale({scale, scale});
}

}  // namespace engine
