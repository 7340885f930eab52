/*
 * Describes the active nodes as JSON and finds a node by the end of its path. Both go through
 * WalkActive, which visits parents before children and siblings in order. Widgets register readers
 * in a shared list sorted by rank, and DumpScene runs a copy of that list on each node it visits.
 */
#include "engine/scene/scene_dump.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

template <typename Visit>
void WalkActive(const Node& node, Visit& visit) {
  // Testing the node's own flag is enough, since an inactive ancestor has already ended the walk
  // above it.
  if (!node.ActiveSelf()) return;
  visit(node);
  for (size_t i = 0; i < node.ChildCount(); ++i) WalkActive(*node.Child(i), visit);
}

bool EndsWithPath(std::string_view path, std::string_view suffix) {
  while (!suffix.empty() && suffix.front() == '/') suffix.remove_prefix(1);
  // An empty suffix matches nothing; otherwise it would match every path.
  if (suffix.empty() || path.size() < suffix.size()) return false;
  if (path.substr(path.size() - suffix.size()) != suffix) return false;
  // The match must start at a name: "open" fits "/menu/open" but not "/menu/reopen", where the
  // character before it is 'e'.
  return path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '/';
}

struct Field {
  std::string key;
  int rank;
  SceneDumpRead read;
};

// The widgets' fields, by rank; widgets may be made on several threads.
struct Fields {
  std::mutex mutex;
  std::vector<Field> fields;
};

Fields& DumpFields() {
  // Built on first use, so widgets can register at any time, even during static initialisation;
  // C++ guarantees that only one thread constructs it.
  static Fields fields;
  return fields;
}

// Looks at this node alone and says nothing about what may cover it.
bool CatchesTaps(const Node& node) {
  for (const auto& c : node.Components())
    if (c->IsActiveAndEnabled() && c->IsRaycastTarget()) return true;
  return false;
}

}  // namespace

void AddSceneDumpField(std::string key, int rank, SceneDumpRead read) {
  Fields& all = DumpFields();
  const std::lock_guard lock(all.mutex);
  // upper_bound places a new field after those of equal rank, so they keep the order in which they
  // were added.
  auto at = std::upper_bound(all.fields.begin(), all.fields.end(), rank,
                             [](int r, const Field& field) { return r < field.rank; });
  all.fields.insert(at, Field{std::move(key), rank, std::move(read)});
}

std::string ShortTypeName(std::string_view full) {
  // Template arguments may hold "::" too: cut at the last one before a '<'.
  const size_t angle = full.find('<');
  const std::string_view head = full.substr(0, angle);
  const size_t colon = head.rfind("::");
  // For "a::B<c::D>" the search sees only "a::B", and the result is "B<c::D>".
  return std::string(colon == std::string_view::npos ? full : full.substr(colon + 2));
}

RectF ScriptRect(const Scene& scene, const Node& node) {
  const Canvas& canvas = scene.GetCanvas();
  const RectF pixels = node.ScreenRect();
  const PointF top_left = canvas.ScreenToReference({pixels.x, pixels.y});
  const PointF bottom_right = canvas.ScreenToReference({pixels.x + pixels.w, pixels.y + pixels.h});
  const float x0 = std::min(top_left.x, bottom_right.x), x1 = std::max(top_left.x, bottom_right.x);
  const float y0 = std::min(top_left.y, bottom_right.y), y1 = std::max(top_left.y, bottom_right.y);
  // The canvas counts y upward and scripts downward, so the upper edge y1 gives the new y: a node
  // touching the canvas top, with y1 equal to REFERENCE_HEIGHT, gets 0.
  return {x0, Canvas::REFERENCE_HEIGHT - y1, x1 - x0, y1 - y0};
}

nlohmann::ordered_json DumpScene(const Scene& scene) {
  std::vector<Field> fields;
  {
    // Copied so that the lock is free while the readers run: a reader that led to
    // AddSceneDumpField would otherwise block on a mutex its own thread holds.
    Fields& all = DumpFields();
    const std::lock_guard lock(all.mutex);
    fields = all.fields;
  }
  nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
  auto visit = [&](const Node& node) {
    nlohmann::ordered_json entry;
    entry["Path"] = node.Path();
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    for (const auto& c : node.Components())
      if (!c->IsDestroying()) components.push_back(ShortTypeName(c->TypeName()));
    entry["Components"] = components;
    const RectF r = ScriptRect(scene, node);
    // Keeps one decimal: 12.34 becomes 12.3.
    auto round = [](float v) { return std::round(v * 10) / 10; };
    entry["Rect"] = {round(r.x), round(r.y), round(r.w), round(r.h)};
    for (const Field& field : fields) {
      // Lower ranks come first, so the first reader to return a value keeps the key; one that
      // returns none leaves it open for the next.
      if (entry.contains(field.key)) continue;
      if (std::optional<nlohmann::ordered_json> value = field.read(node)) entry[field.key] = std::move(*value);
    }
    if (CatchesTaps(node)) entry["Hit"] = true;
    if (node.Alpha() < 1) entry["Alpha"] = round(node.Alpha());
    nodes.push_back(std::move(entry));
  };
  for (Node* root : scene.Roots()) WalkActive(*root, visit);
  return nodes;
}

Node* FindNodeBySuffix(const Scene& scene, std::string_view suffix) {
  const Node* found = nullptr;
  auto visit = [&](const Node& node) {
    // Later matches overwrite earlier ones and the walk never stops early, which leaves the node
    // drawn last.
    if (EndsWithPath(node.Path(), suffix)) found = &node;
  };
  for (Node* root : scene.Roots()) WalkActive(*root, visit);
  // Only removes the const added by the walk; Roots() hands out mutable nodes.
  return const_cast<Node*>(found);
}

}  // namespace engine
