#pragma once
// The whole game as the program builds it, for the texts' view tests: the
// real composition root over a GameRig, the main scene injected from its
// container, and frames as the program runs them. `measure` gives the scene
// a headless SDL renderer, so labels are measured with the game's fonts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/injectable.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/scene/node.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/ui/button.h"
#include "scene/main_scene.h"
#include "support/game_rig.h"

namespace texts_test {

class MainSceneRig {
 public:
  explicit MainSceneRig(bool measure = false) {
    scene = std::make_unique<engine::Scene>(rig.time, rig.scheduler);
    rig.services.scene = scene.get();
    if (measure) {
      engine::RendererOptions options;
      options.headless = true;
      options.assets_dir = std::string(REELHAVEN_SOURCE_DIR) + "/assets";
      std::string error;
      renderer = engine::SdlRenderer::Open(options, error);
      EXPECT_NE(renderer, nullptr) << error;
      if (renderer) scene->SetMeasureTarget(renderer.get());
    }
  }
  // Views go before the managers they hold.
  ~MainSceneRig() {
    scene.reset();
    rig.scheduler.StopAll();
    rig.root.reset();
  }

  // In the program's order: wiring, the scene, start-up, a first frame.
  void Start() {
    rig.InstallRoot();
    scene->SetInjector(Tavrix::MakeInjector<engine::Component>(rig.Container()));
    Tavrix::Scene::BuildMainScene(*scene);
    rig.root->Initialize();
    Frames(2);
  }
  void Frames(int n) {
    engine::FixedStepDriver driver(rig.time, 1.0 / 20, [this] {
      rig.SceneFrame(*scene);
      scene->EndFrame();
    });
    driver.RunFrames(n);
  }
  engine::Node& Node(const std::string& path) {
    engine::Node* node = scene->Find(path);
    if (node == nullptr) ADD_FAILURE() << "no node " << path;
    return node != nullptr ? *node : scene->HiddenRoot();
  }
  void Tap(const std::string& path) {
    auto* button = Node(path).GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Click();
    Frames(1);
  }
  template <typename T>
  T& Resolve() {
    return rig.Container().Resolve<T>();
  }

  test_support::GameRig rig;
  std::unique_ptr<engine::SdlRenderer> renderer;
  std::unique_ptr<engine::Scene> scene;
};

}  // namespace texts_test
