/*
 * Compares each building's next upgrade with the soft-money balance and stops at the first one
 * that can be paid for; a price equal to the balance counts as affordable.
 */
#include "views/ui/nothing_affordable.h"

#include "economy/economy_manager.h"
#include "map/map_manager.h"

namespace Tavrix::UI {

bool IsNothingAffordable(const MapManager& mapManager, const EconomyManager& economyManager) {
  const Map& map = mapManager.GetCurrentMap();
  const int coins = economyManager.SoftMoney();
  for (size_t i = 0; i < map.Buildings.size(); ++i) {
    const auto* next = mapManager.GetNextUpgrade(map, static_cast<int>(i));
    if (next != nullptr && next->Price <= coins) return false;
  }
  return true;
}

}  // namespace Tavrix::UI
