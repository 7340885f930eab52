/*
 * Keeps build functions by name: Register fills the map and refuses incomplete or repeated
 * entries, and Create looks a name up and has the parent's scene instantiate a node with the
 * function found.
 */
#include "kit/prefab_registry.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Tavrix::Scene {

PrefabRegistry& PrefabRegistry::Global() {
  static PrefabRegistry registry;
  return registry;
}

bool PrefabRegistry::Register(std::string name, PrefabBuild build) {
  if (name.empty() || !build) {
    engine::log::Error("PrefabRegistry: a template needs a name and a build function");
    return false;
  }
  if (_builds.contains(name)) {
    engine::log::Error("PrefabRegistry: template {0} is registered twice; the first one stays", name);
    return false;
  }
  _builds.emplace(std::move(name), std::move(build));
  return true;
}

bool PrefabRegistry::Has(std::string_view name) const { return _builds.find(name) != _builds.end(); }

std::vector<std::string> PrefabRegistry::Names() const {
  std::vector<std::string> names;
  // The map is ordered, so the names come out sorted by key, whatever the order of registration.
  for (const auto& [name, build] : _builds) names.push_back(name);
  return names;
}

engine::Node* PrefabRegistry::Create(std::string_view name, engine::Node& parent, const PrefabArgs& args) const {
  const auto found = _builds.find(name);
  if (found == _builds.end()) {
    engine::log::Error("PrefabRegistry: no template named {0}", name);
    return nullptr;
  }
  const PrefabBuild& build = found->second;
  // The lambda borrows build and args by reference, so it is good only while this call runs.
  return &parent.GetScene().Instantiate([&](engine::Node& root) { build(root, args); }, &parent, std::string(name));
}

}  // namespace Tavrix::Scene
