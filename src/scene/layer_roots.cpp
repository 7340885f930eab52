#include "scene/layer_roots.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/safe_area.h"
#include "engine/scene/scene.h"
#include "engine/ui/hit_area.h"
#include "kit/layers.h"
#include "views/ui/scroll_area_layout.h"

namespace Tavrix::Scene {
namespace {

engine::Node& Stretched(engine::Node& parent, std::string name) {
  engine::Node& node = parent.AddChild(std::move(name));
  node.SetStretch();
  return node;
}

}  // namespace

void BuildLayers(engine::Scene& scene) {
  // The screens lay out in the safe area, under a notch; their backgrounds
  // reach up behind it (engine::BehindNotch).
  engine::Node& screens = scene.CreateNode("screens");
  screens.AddComponent<engine::SafeArea>();
  engine::Node& column = Stretched(screens, "column");

  // Placed for a canvas-tall column; ScrollArea redoes this on every size
  // change with the safe area.
  const UI::ScrollAreaValues values;
  const UI::ScrollAreaLayout layout = UI::ComputeScrollAreaLayout(engine::Canvas::REFERENCE_HEIGHT, 0, values);
  engine::Node& swipe = column.AddChild("swipe");
  swipe.SetAnchors({0, 0.5f}, {1, 0.5f});
  swipe.SetSizeDelta({0, layout.TapAreaHeight});
  swipe.SetAnchoredPosition({0, layout.TapAreaY});
  swipe.AddComponent<engine::HitArea>();
  auto band = [&](const char* name, float y) {
    engine::Node& node = column.AddChild(name);
    node.SetAnchors({0, 0.5f}, {1, 0.5f});
    node.SetSizeDelta({0, values.MiddleHeight});
    node.SetAnchoredPosition({0, y});
  };
  // The bands go behind the screens: a screen's own background covers the
  // overlap, and the band shows between screens while the column moves.
  band("band_game_slot", layout.MiddleGSY);
  band("band_slot_fortune", layout.MiddleSFY);
  Stretched(column, "game");
  Stretched(column, "slot").SetAnchoredPosition({0, layout.SlotY});
  Stretched(column, "fortune").SetAnchoredPosition({0, layout.FortuneY});
  // The game starts on the slot screen.
  column.SetAnchoredPosition({0, -layout.SlotY});

  scene.CreateNode("header").SetStretch();
  engine::Node& overlay = scene.CreateNode("overlay");
  overlay.SetStretch();
  for (const char* name :
       {"minigame", "results", "upgrade", "popups", "windows", "flights", "rateus", "tutorial", "privacy", "ads"})
    Stretched(overlay, name);
}

}  // namespace Tavrix::Scene
