#pragma once
// Whether the player can afford no building upgrade of the current map: no
// building has a next upgrade priced at most the coin balance (buildings at
// their last level are skipped, so a finished map counts as nothing
// affordable). The coin offer is made exactly then.

namespace Tavrix {
class EconomyManager;
class MapManager;
}  // namespace Tavrix

namespace Tavrix::UI {

bool IsNothingAffordable(const MapManager& mapManager, const EconomyManager& economyManager);

}  // namespace Tavrix::UI
