#include "scene/view_wiring_check.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "core/container.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "kit/prefab_registry.h"
#include "map/map_manager_settings.h"
#include "slot/slot_config.h"
#include "ui/slot_machine_work.h"
#include "views/ui/scroll_area.h"

namespace Tavrix::Scene {

void CheckViewWiring(engine::Scene& scene, const Container& container) {
  std::vector<std::string> missing;
  const auto* area = scene.FindComponent<UI::ScrollArea>(true);
  if (area == nullptr) {
    missing.emplace_back("no screen column (ScrollArea)");
  } else if (area->SlotMachine == nullptr ||
             area->SlotMachine->GetComponentInChildren<UI::ISlotMachineWork>(true) == nullptr) {
    missing.emplace_back("the slot screen has no ISlotMachineWork: a spin would not keep the player on it");
  }

  const PrefabRegistry& templates = PrefabRegistry::Global();
  const auto need = [&](const std::string& name, std::string_view whose) {
    if (!name.empty() && !templates.Has(name)) missing.push_back(fmt::format("no template named {} ({})", name, whose));
  };
  for (const std::string& look : container.Resolve<Slot::SlotConfig>().SlotLevelsMap)
    need(look, "SlotConfig.SlotLevelsMap");
  for (const auto& settings : container.Resolve<MapManagerSettings>().Maps) {
    const Map& map = settings.Map;
    need(map.LevelHelper, "LevelHelper of map " + map.Name);
    for (const auto& building : map.Buildings)
      for (const auto& upgrade : building.Upgrades) need(upgrade.Template, "an upgrade of map " + map.Name);
  }
  need("AdCard", "the ad presenter");

  if (missing.empty()) return;
  std::string text = "View wiring:";
  for (size_t i = 0; i < missing.size(); ++i) text += (i == 0 ? " " : "; ") + missing[i];
  throw ContainerException(text);
}

}  // namespace Tavrix::Scene
