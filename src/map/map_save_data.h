#pragma once
// A village: its map, building levels and broken flags, shields and the
// times of its last attack, map start and purchase. The player's village is
// the one the save store persists; rival villages use the same record in
// memory only.

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "core/save_data.h"
#include "engine/time/date_time.h"

namespace Tavrix {

class MapSaveData : public BaseSaveData<MapSaveData> {
 public:
  // Index into the map list of the village's map.
  int32_t CurrentMap = 0;
  // Level of each building slot; null until the first start, then five entries.
  std::optional<std::vector<int32_t>> BuildingsProgress;
  // Broken flag of each building slot; null until the first start, then five entries.
  std::optional<std::vector<bool>> BuildingsBroken;
  // Shields protecting the village, 0 to 3.
  int32_t CountShield = 0;
  // Device clock, UTC: when simulated rivals last broke something.
  engine::DateTime DateTimeLastAttack = engine::DateTime::MinValue();
  // Device clock, local time: when the current map was entered.
  engine::DateTime DateTimeLastStartMap = engine::DateTime::MinValue();
  // Device clock, local time: the last building purchase.
  engine::DateTime DateTimeLastUpgradeBuilding = engine::DateTime::MinValue();

  static constexpr auto Fields() {
    return std::tuple{engine::Field("CurrentMap", &MapSaveData::CurrentMap),
                      engine::Field("BuildingsProgress", &MapSaveData::BuildingsProgress),
                      engine::Field("BuildingsBroken", &MapSaveData::BuildingsBroken),
                      engine::Field("CountShield", &MapSaveData::CountShield),
                      engine::Field("DateTimeLastAttack", &MapSaveData::DateTimeLastAttack),
                      engine::Field("DateTimeLastStartMap", &MapSaveData::DateTimeLastStartMap),
                      engine::Field("DateTimeLastUpgradeBuilding", &MapSaveData::DateTimeLastUpgradeBuilding)};
  }
};

}  // namespace Tavrix
