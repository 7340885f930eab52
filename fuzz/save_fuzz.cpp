// Feeds a stored save through the real game: the bytes become the text under
// "SaveDatas" (and, after the first NUL byte, under "LocalSaveDatas"), the
// composition root starts over that store, a few frames are played and the
// game saves again. Checks what start-up promises whatever was stored: every
// manager's values are back in the ranges of its rules, and what is saved
// reads back.

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <string_view>

#include "core/save_manager.h"
#include "economy/economy_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "fortune/wheel_fortune_config.h"
#include "fortune/wheel_fortune_manager.h"
#include "fuzz_targets.h"
#include "map/map_manager.h"
#include "slot/slot_manager.h"
#include "support/game_rig.h"
#include "time/time_manager.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// The shipped settings, read once.
const Tavrix::GameSettingsInstaller& Settings() {
  static const Tavrix::GameSettingsInstaller settings = test_support::ShippedSettings();
  return settings;
}

// A stored container must be read back as JSON after the game saved it.
void CheckSaved(const engine::MemoryKeyValueStore& store, std::string_view key) {
  const auto text = store.GetString(key);
  if (!text) return;
  Check(nlohmann::json::accept(*text));
}

}  // namespace

int fuzz::Save(const uint8_t* data, size_t size) {
  engine::log::Capture quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t split = bytes.find('\0');
  engine::Random::Seed(1);

  test_support::GameRig rig;
  rig.store.SetString("SaveDatas", bytes.substr(0, split));
  if (split != std::string_view::npos) rig.store.SetString("LocalSaveDatas", bytes.substr(split + 1));
  Tavrix::GameRoot& root = rig.StartRoot(Settings());
  rig.Run(2.0);

  Tavrix::Container& c = root.GetContainer();
  const auto& map = c.Resolve<Tavrix::MapManager>();
  Check(map.GetCountShields() >= 0 && map.GetCountShields() <= Tavrix::MapManager::MAX_SHIELDS);
  Check(map.CurPlayerMapIndex() >= 0 && map.CurPlayerMapIndex() < static_cast<int>(map.GetAllMaps().size()));
  for (int slot = 0; slot < Tavrix::MapManager::BUILDING_SLOTS; ++slot) Check(map.GetBuildingLevel(slot) >= 0);
  auto& economy = c.Resolve<Tavrix::EconomyManager>();
  Check(economy.SoftMoney() >= 0 && economy.Stars() >= 0);
  Check(economy.Multi() >= 1 && economy.Multi() <= 3);
  const auto& slot = c.Resolve<Tavrix::Slot::SlotManager>();
  Check(slot.GetEnergy() >= 0 && slot.GlobalSpinsCount() >= 0 && slot.MapSpinsCount() >= 0);
  // A stored wheel spin or clock anchor never locks the wheel past its cooldown.
  const auto& wheel = c.Resolve<Tavrix::WheelFortune::WheelFortuneManager>();
  Check(wheel.CooldownLeft() <= c.Resolve<Tavrix::WheelFortune::WheelFortuneConfig>().TimeUpdate + 1.0);

  c.Resolve<Tavrix::SaveManager>().ForceSave();
  CheckSaved(rig.store, "SaveDatas");
  CheckSaved(rig.store, "LocalSaveDatas");
  return 0;
}
