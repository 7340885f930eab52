/*
 * Prices the work left on a building and picks the next one to buy. Each building with a next step
 * gets a key, either that step's price or its RestoreCost up to the last level, and the lowest key
 * wins. Nothing here spends coins.
 */
#include "sim/buy_policy.h"

#include <limits>

#include "map/map.h"
#include "map/map_manager.h"

namespace sim {
namespace {

int64_t PriceOfLevel(const Tavrix::Map::Building& building, int level) {
  for (const auto& upgrade : building.Upgrades) {
    if (upgrade.Level == level) return upgrade.Price;
  }
  return 0;
}

}  // namespace

int64_t RestoreCost(const Tavrix::Map& map, int building, int level, bool broken, int target) {
  if (building < 0 || building >= static_cast<int>(map.Buildings.size())) return 0;
  const auto& b = map.Buildings[static_cast<size_t>(building)];
  // A broken level 2 with target 4 costs the prices of levels 2, 3 and 4; unbroken, only 3 and 4.
  int64_t cost = broken && level != 0 ? PriceOfLevel(b, level) : 0;
  for (int l = level + 1; l <= target; ++l) cost += PriceOfLevel(b, l);
  return cost;
}

std::optional<int> ChooseBuilding(Policy policy, const Tavrix::MapManager& maps, int64_t balance) {
  const Tavrix::Map& map = maps.GetCurrentMap();
  std::optional<int> best;
  int64_t bestKey = std::numeric_limits<int64_t>::max();
  int64_t bestPrice = 0;
  for (int i = 0; i < static_cast<int>(map.Buildings.size()); ++i) {
    const auto* next = maps.GetNextUpgrade(map, i);
    if (next == nullptr) continue;
    const int64_t key = policy == Policy::Greedy
                            ? next->Price
                            : RestoreCost(map, i, maps.GetBuildingLevel(i), maps.IsBuildingNumBroken(i),
                                          static_cast<int>(map.Buildings[static_cast<size_t>(i)].Upgrades.size()));
    if (policy == Policy::Greedy && next->Price > balance) continue;
    if (key < bestKey) {
      bestKey = key;
      best = i;
      bestPrice = next->Price;
    }
  }
  // With 50 coins, a saver whose lowest total belongs to a building with an 80 coin step buys
  // nothing, even if another step costs 30.
  if (best && bestPrice > balance) return std::nullopt;  // the saver waits
  return best;
}

}  // namespace sim
