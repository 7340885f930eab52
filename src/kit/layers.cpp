/*
 * Looks up a layer root by path and throws if absent, so callers get a reference needing no null
 * check.
 */
#include "kit/layers.h"

#include <stdexcept>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Tavrix::Scene {

engine::Node& LayerNode(engine::Scene& scene, std::string_view path) {
  engine::Node* node = scene.Find(path);
  if (node == nullptr) throw std::logic_error("Layer " + std::string(path) + " does not exist");
  return *node;
}

}  // namespace Tavrix::Scene
