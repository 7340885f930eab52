/*
 * Converts a top-left, y-down centre into the node's fixed placement by negating y.
 */
#include "views/slot/slot_layout.h"

#include "engine/scene/node.h"

namespace Tavrix::Scene::SlotLayout {

void Place(engine::Node& node, engine::PointF centre, engine::SizeF size) {
  node.SetFixed({0, 1}, size, {centre.x, -centre.y});
}

}  // namespace Tavrix::Scene::SlotLayout
