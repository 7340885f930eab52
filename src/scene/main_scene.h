#pragma once
// The main scene: the layer roots (kit/layers.h) that every view fills,
// and the root node "music" that carries the music source.

namespace engine {
class Scene;
}

namespace Tavrix::Scene {

class PictureManifest;

// The coin, which the header, the coin bursts and the ad card draw.
void AddMainScenePictures(PictureManifest& pictures);

void BuildMainScene(engine::Scene& scene);

}  // namespace Tavrix::Scene
