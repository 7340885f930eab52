#pragma once
// Records of maps and buildings. Upgrades and maps point into the shared map
// settings, which live as long as the game.

#include <cstdint>

#include "map/map.h"

namespace Tavrix::Events {

struct BuildingUpgrade {
  int32_t PlayerId = 0;
  int32_t BuildingNum = 0;                          // index of the building on the map
  const Map::Building::Upgrade* Upgrade = nullptr;  // the level just reached; none after a map change
};

struct BuildAattacked {
  int32_t PlayerId = 0;
  int32_t BuildingNum = 0;
  const Map::Building::Upgrade* Upgrade = nullptr;  // the level shown after the hit; none at level 0
};

struct MapUgraded {
  const Tavrix::Map* Map = nullptr;  // the map now current
};

// Asks for the upgrade popup; with a building number (a tap on that
// building in the village) the popup shows that building's row.
struct DoOpenUpgradePopup {
  int BuildingNum = -1;
};
struct DoCloseUpgradePopup {};
struct OpenUpgradePopupEvent {};

}  // namespace Tavrix::Events
