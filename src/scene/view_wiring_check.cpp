/*
 * Runs three separate lookups, two in the built scene and one in the global PrefabRegistry, and
 * gathers a message for each that fails before throwing once. It only reads, so the views must be
 * built and the templates registered before it is called.
 */
#include "scene/view_wiring_check.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "core/container.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "kit/prefab_registry.h"
#include "ui/slot_machine_work.h"
#include "views/sound/setting_window.h"
#include "views/ui/base_window.h"
#include "views/ui/scroll_area.h"

namespace Tavrix::Scene {

void CheckViewWiring(engine::Scene& scene) {
  std::vector<std::string> missing;
  const auto* area = scene.FindComponent<UI::ScrollArea>(true);
  if (area == nullptr) {
    // Without a ScrollArea there is no slot host to look into, so only this message is added and
    // the ISlotMachineWork test is skipped.
    missing.emplace_back("no screen column (ScrollArea)");
  } else if (area->SlotMachine == nullptr ||
             area->SlotMachine->GetComponentInChildren<UI::ISlotMachineWork>(true) == nullptr) {
    missing.emplace_back("the slot screen has no ISlotMachineWork: a spin would not keep the player on it");
  }

  const auto* settings = scene.FindComponent<UI::WindowHost<Sound::SettingWindow>>(true);
  if (settings == nullptr ||
      settings->GetNode().GetComponentInChildren<Sound::SettingWindow>(true) == nullptr) {
    missing.emplace_back("the settings host has no SettingWindow: the settings button would open an empty window");
  }

  // The templates the settings name are checked with the settings
  // (CheckSettingsContent); the ad card is named by the code alone.
  if (!PrefabRegistry::Global().Has("AdCard")) missing.emplace_back("no template named AdCard (the ad presenter)");

  if (missing.empty()) return;
  std::string text = "View wiring:";
  // Two failures a and b read "View wiring: a; b".
  for (size_t i = 0; i < missing.size(); ++i) text += (i == 0 ? " " : "; ") + missing[i];
  throw ContainerException(text);
}

}  // namespace Tavrix::Scene
