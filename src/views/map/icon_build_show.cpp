/*
 * Switches its own node on or off by comparing the coin balance with the next upgrade prices on
 * the player's current map, worked out afresh at start and on each coin or star event.
 */
#include "views/map/icon_build_show.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "economy/economy_manager.h"
#include "engine/scene/node.h"
#include "events/economy_events.h"
#include "map/map_manager.h"

namespace Tavrix {

void IconBuildShow::Inject(Container& container) {
  _subs.Bind(container.Resolve<EventManager>());
  _map_manager = &container.Resolve<MapManager>();
  _economy_manager = &container.Resolve<EconomyManager>();
}

void IconBuildShow::Start() {
  _subs.Subscribe<Events::SoftMoneyUpdateEvent>(this, &IconBuildShow::OnSoftMoneyUpdate);
  _subs.Subscribe<Events::StarsUpdateEvent>(this, &IconBuildShow::OnStarsUpdate);
  Evaluate();
}

void IconBuildShow::Evaluate() {
  const Map& map = _map_manager->GetCurrentMap(MapManager::PLAYER_ID);
  const int coins = _economy_manager->SoftMoney();
  bool affordable = false;
  for (int b = 0; b < static_cast<int>(map.Buildings.size()) && !affordable; ++b) {
    // Null means nothing to buy here; with 500 coins and prices 800 and 500 the second building
    // settles it.
    const auto* next = _map_manager->GetNextUpgrade(map, b);
    affordable = next != nullptr && coins >= next->Price;
  }
  GetNode().SetActive(affordable);
}

}  // namespace Tavrix
