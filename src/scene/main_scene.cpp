#include "scene/main_scene.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "kit/layers.h"
#include "kit/picture_manifest.h"
#include "scene/layer_roots.h"
#include "scene/view_list.h"

namespace Tavrix::Scene {
namespace {

// Behind the column: the colour of the letterbox, so nothing shows where no
// screen has drawn yet.
constexpr engine::Color BACKDROP{20, 12, 36, 255};

}  // namespace

void AddMainScenePictures(PictureManifest& pictures) { pictures.Add({"coin"}); }

void BuildMainScene(engine::Scene& scene) {
  scene.Build([&] {
    engine::Node& background = scene.CreateNode("background");
    background.SetStretch();
    background.AddComponent<engine::Image>().SetColor(BACKDROP);
    BuildLayers(scene);
    BuildViews(scene);
    scene.CreateNode("music");
  });
}

}  // namespace Tavrix::Scene
