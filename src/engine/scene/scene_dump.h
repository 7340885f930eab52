#pragma once
// The "Scene" entry of the state dump: the active nodes in draw order, each
//   {"Path", "Components", "Rect", "Text", "Picture", "Interactable", "Hit", "Alpha"}
// - Components: class names without namespaces ("Button", "ScrollArea");
// - Rect: [x, y, w, h] in script coordinates (reference units, top-left
//   origin, y down), the axis-aligned bounds as drawn;
// - then each widget's own fields: Text for labels, Picture for images,
//   Interactable for buttons and toggles (each only when the node has one).
//   The widgets add them (AddSceneDumpField), so the dump includes none.
//   A label measured with the renderer's fonts adds "TextRect" (where its
//   text is drawn, script coordinates) and "Overflow" ([w, h] the text
//   needs, when that is more than its box);
// - Hit: true when the node catches taps; Alpha: its own alpha when under 1.
// Also FindNodeBySuffix, the node `tap-node PATH` aims at.

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace engine {

class Scene;

nlohmann::ordered_json DumpScene(const Scene& scene);

// A field of a node's entry: the value for a node, or none when the node has
// no such widget. Fields follow each other by `rank`; of two fields with one
// key (a button's and a toggle's "Interactable") a node gets the lower rank's.
using SceneDumpRead = std::function<std::optional<nlohmann::ordered_json>(const Node&)>;
void AddSceneDumpField(std::string key, int rank, SceneDumpRead read);

// Adds widget T's field once, whatever the number of calls: a widget calls
// it from its constructor, so the field exists before any node has a T.
template <typename T, typename Read>
void AddSceneDumpFieldOnce(std::string_view key, int rank, Read read) {
  static const bool added = [&] {
    AddSceneDumpField(std::string(key), rank, [read](const Node& node) -> std::optional<nlohmann::ordered_json> {
      if (const T* widget = node.GetComponent<T>()) return nlohmann::ordered_json(read(*widget));
      return std::nullopt;
    });
    return true;
  }();
  (void)added;
}

// The class name of a component type name without its namespaces.
std::string ShortTypeName(std::string_view full);

// The topmost (last drawn) active node whose path ends with `suffix` at a
// name boundary ("menu/open" matches "/header/menu/open"); nullptr when none.
Node* FindNodeBySuffix(const Scene& scene, std::string_view suffix);

// A node's drawn bounds in script coordinates (see above).
RectF ScriptRect(const Scene& scene, const Node& node);

}  // namespace engine
