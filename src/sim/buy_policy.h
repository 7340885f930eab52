#pragma once
// How a simulated player picks the building level to buy, and what levels
// cost: the map manager's own view of the player's village and prices.

#include <cstdint>
#include <optional>

#include "sim/sim_options.h"

namespace Tavrix {
struct Map;
class MapManager;
}  // namespace Tavrix

namespace sim {

// Coins to bring a building from `level` (broken or not) to `target`: the
// repair of a broken standing level, then every level above it up to
// `target`. 0 when there is nothing to do.
int64_t RestoreCost(const Tavrix::Map& map, int building, int level, bool broken, int target);

// The building of the player's current map whose next level (or repair) the
// policy buys now with `balance` coins, or nothing when it waits.
//   greedy: the cheapest next step it can afford (the lowest number on a tie);
//   saver:  the building with the least left to pay until its last level, and
//           only when that step is affordable; otherwise it saves.
std::optional<int> ChooseBuilding(Policy policy, const Tavrix::MapManager& maps, int64_t balance);

}  // namespace sim
