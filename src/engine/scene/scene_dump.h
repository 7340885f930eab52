#pragma once
// The "Scene" entry of the state dump: the active nodes in draw order, each
//   {"path", "components", "rect", "text", "picture", "interactable"}
// - components: class names without namespaces ("Button", "ScrollArea");
// - rect: [x, y, w, h] in script coordinates (reference units, top-left
//   origin, y down), the axis-aligned bounds as drawn;
// - text for labels, picture for images, interactable for buttons and
//   toggles (each only when the node has one).
// Also FindNodeBySuffix, the node `tap-node PATH` aims at.

#include <nlohmann/json.hpp>

#include <string_view>

#include "engine/scene/draw_target.h"

namespace engine {

class Node;
class Scene;

nlohmann::ordered_json DumpScene(const Scene& scene);

// The class name of a component type name without its namespaces.
std::string ShortTypeName(std::string_view full);

// The topmost (last drawn) active node whose path ends with `suffix` at a
// name boundary ("menu/open" matches "/header/menu/open"); nullptr when none.
Node* FindNodeBySuffix(const Scene& scene, std::string_view suffix);

// A node's drawn bounds in script coordinates (see above).
RectF ScriptRect(const Scene& scene, const Node& node);

}  // namespace engine
