#include "engine/scene/safe_area.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {

void SafeArea::Apply() {
  Node& node = GetNode();
  float inset = GetScene().GetCanvas().SafeTopReference();
  // The inset is in canvas units; divide by the ancestors' vertical scale.
  float scale = 1;
  if (Node* parent = node.Parent()) scale = parent->LocalToWorld().ScaleFactors().y;
  if (scale > 1e-6f) inset /= scale;
  node.SetAnchors({0, 0}, {1, 1});
  node.SetSizeDelta({0, -inset});
  PointF pivot = node.Pivot();
  // Keep the bottom edge on the parent's bottom whatever the pivot.
  node.SetAnchoredPosition({0, -inset * pivot.y});
}

}  // namespace engine
