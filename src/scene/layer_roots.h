#pragma once
// Creates the layer roots of the main scene (kit/layers.h), in their overlay
// order, with the column placed for a canvas-tall window (ScrollArea redoes
// the column on every size change).

namespace engine {
class Scene;
}  // namespace engine

namespace Tavrix::Scene {

// Inside a Scene::Build of the caller or not.
void BuildLayers(engine::Scene& scene);

}  // namespace Tavrix::Scene
