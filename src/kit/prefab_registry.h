#pragma once
// Templates by name. A view package registers each of its templates (a build
// function) under the name the settings use ("SlotMachineVisual_0",
// "map_level_meadow", "Upgrade.Template", ...), from its line of the view
// list (scene/view_list.h):
//
//   void BuildMeadow(engine::Node& root, const Tavrix::Scene::PrefabArgs& args) { ... }
//   void AddMapLevelTemplates(PrefabRegistry& templates) {
//     templates.Register("map_level_meadow", &BuildMeadow);
//   }
//
// Create instantiates a template under a parent through the scene, so every
// component of the copy is injected by the scene's injector (the container)
// before its creation hooks run.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

namespace Tavrix::Scene {

// What a template gets besides its root: the player whose village a map
// template draws (-1 for none), and which of its looks to build.
struct PrefabArgs {
  int PlayerId = -1;
  int Variant = 0;
};

using PrefabBuild = std::function<void(engine::Node& root, const PrefabArgs& args)>;

class PrefabRegistry {
 public:
  // The registry the view list fills (scene/view_list.h).
  static PrefabRegistry& Global();

  // A name registered twice keeps its first template (error logged); false
  // then, or for an empty name or build function.
  bool Register(std::string name, PrefabBuild build);
  bool Has(std::string_view name) const;
  std::vector<std::string> Names() const;

  // The new root (named after the template) under `parent`; nullptr with an
  // error logged when no template has that name.
  engine::Node* Create(std::string_view name, engine::Node& parent, const PrefabArgs& args = {}) const;

 private:
  std::map<std::string, PrefabBuild, std::less<>> _builds;
};

}  // namespace Tavrix::Scene
