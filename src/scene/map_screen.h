#pragma once
// The village screen and its popups, built when the main scene is built:
//   /screens/column/game/village            BuildingSceneHelper (the level is its first child)
//     .../village_space                     the level templates' space
//   /screens/column/game/map_hud/coin_offer_slot   where the coin-offer button goes
//   /screens/column/game/map_hud/build_button   OpenUpgradePopupBtn, AnimBuild
//     .../hammer (knocks on it), .../badge (IconBuildShow)
//   /header/counters/star_counter           StarsHelper (the shell's pill)
//   /overlay/upgrade/upgrade_popup          BuildingUpgradePopup
//     .../panel/rows/upgrade_row_<n>/upgrade_row_<n>_buy   the buy buttons
//     .../panel/upgrade_close
//   /overlay/results/finish_map_popup       FinishMapPopup (.../panel/finish_close)
//   /overlay/windows/map_carousel           MapScrollHelper (map_carousel.h)

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace Tavrix::Scene {

void BuildMapScreen(engine::Scene& scene);

// The parts, for tests. The village's stars count on `starCounter` (a pill
// with a "count" label); without one, on a bare node of the village.
void BuildVillageHud(engine::Node& host, engine::Node& villageSpace, engine::Node* starCounter);
void BuildUpgradePopup(engine::Node& root);
void BuildFinishMapPopup(engine::Node& root);
// The news of the rivals' attack at start-up, under its host node.
void BuildAttackNewsPopup(engine::Node& host);

}  // namespace Tavrix::Scene
