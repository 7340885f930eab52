#pragma once
// The views of the main scene, each package registering its own build
// function in its own file, so the main scene needs no edit per package:
//
//   void BuildSlotScreen(engine::Scene& scene) {
//     engine::Node& host = Tavrix::Scene::LayerNode(scene, Tavrix::Scene::Layer::Slot);
//     ...
//   }
//   const Tavrix::Scene::ViewRegistration slotScreen{"SlotScreen", &BuildSlotScreen};
//
// The builds run inside the main scene's Scene::Build, after the layer
// roots exist, by `order` (lower first) then by name; every component they
// add is injected before its creation hooks.

#include <functional>
#include <string>

namespace engine {
class Scene;
}  // namespace engine

namespace Tavrix::Scene {

using ViewBuild = std::function<void(engine::Scene& scene)>;

struct ViewRegistration {
  ViewRegistration(std::string name, ViewBuild build, int order = 0);
};

// Runs every registered build (a build that throws is logged; the others run).
void BuildRegisteredViews(engine::Scene& scene);

}  // namespace Tavrix::Scene
