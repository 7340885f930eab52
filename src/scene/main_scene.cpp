#include "scene/main_scene.h"

#include "engine/ui/image.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/text_label.h"

namespace Tavrix::Scene {
namespace {

constexpr engine::Color SKY_TOP{64, 156, 255, 255};
constexpr engine::Color SKY_BOTTOM{138, 214, 255, 255};
constexpr engine::Color MEADOW{96, 186, 84, 255};

void AddBackground(engine::Scene& scene) {
  engine::Node& background = scene.CreateNode("background");
  background.SetStretch();

  // Sky in two bands, a meadow along the bottom third.
  engine::Node& sky_top = background.AddChild("sky_top");
  sky_top.SetAnchors({0, 0.6f}, {1, 1});
  sky_top.AddComponent<engine::Image>().SetColor(SKY_TOP);

  engine::Node& sky_bottom = background.AddChild("sky_bottom");
  sky_bottom.SetAnchors({0, 0.3f}, {1, 0.6f});
  sky_bottom.AddComponent<engine::Image>().SetColor(SKY_BOTTOM);

  engine::Node& meadow = background.AddChild("meadow");
  meadow.SetAnchors({0, 0}, {1, 0.3f});
  meadow.AddComponent<engine::Image>().SetColor(MEADOW);
}

void AddTitle(engine::Scene& scene) {
  engine::Node& title = scene.CreateNode("title");
  title.SetFixed({0.5f, 1}, {1000, 220}, {0, -260});
  engine::TextStyle style;
  style.size = 128;
  style.bold = true;
  style.color = {255, 214, 64, 255};
  style.outline = 8;
  style.outline_color = {92, 38, 120, 255};
  title.AddComponent<engine::TextLabel>("Reelhaven", style);

  engine::Node& coin = scene.CreateNode("title_coin");
  coin.SetFixed({0.5f, 0.5f}, {360, 360}, {0, 80});
  coin.AddComponent<engine::Image>("coin");
}

}  // namespace

void BuildMainScene(engine::Scene& scene) {
  scene.Build([&] {
    AddBackground(scene);
    AddTitle(scene);
    scene.CreateNode("screens").SetStretch();
    scene.CreateNode("music");
  });
}

}  // namespace Tavrix::Scene
