#pragma once
// A village level template (MapLevelHelper at its root), built from one
// layout of map_level_layouts.h. Fixed node names, for tests and the
// tutorial:
//   <root>/ground                         the map background
//   <root>/buildings/building_<n>         slot n (BuildingHelper)
//     .../picture, .../spawn_point, .../broken_fx
//     .../attack_target                   AttackRewardPoint (hidden until armed)
//       .../shield, .../coins
//   <root>/dig_spots/dig_spot_<k>         RaidRewardPoint (hidden until armed)
//     .../no_coin, .../coins
// The slots are drawn back to front, building numbers kept.

namespace engine {
class Node;
}

namespace Tavrix::Scene {

struct MapLevelLayout;

void BuildMapLevel(engine::Node& root, const MapLevelLayout& layout);

// The effect spawned over an upgraded building (MapLevelHelper::upgradedAnim).
void BuildUpgradeEffect(engine::Node& root);

}  // namespace Tavrix::Scene
