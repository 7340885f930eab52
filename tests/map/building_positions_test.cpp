// MapManager::GetBuildingPosition reads the slots the level templates
// publish, for the template of the player's current map.

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "map/map_rig.h"

namespace map_test {
namespace {

TEST(BuildingPosition, ComesFromTheTemplateOfThePlayersCurrentMap) {
  World world;
  world.maps.Maps[0].Map.LevelHelper = "level_meadow";
  world.maps.Maps[1].Map.LevelHelper = "level_harbor";
  world.positions.Publish("level_meadow", {{100, 200}, {300, 400}});
  world.positions.Publish("level_harbor", {{900, 50}});
  Game game{world};
  game.Start();

  EXPECT_EQ(game.map.GetBuildingPosition(1), (engine::PointF{300, 400}));
  game.map.ForceUpgradeMap();
  // Right after a map change the new template answers, though nothing of it is drawn.
  EXPECT_EQ(game.map.GetBuildingPosition(0), (engine::PointF{900, 50}));
}

TEST(BuildingPosition, AnUnpublishedSlotOrTemplateIsNoneAndLogged) {
  World world;
  world.maps.Maps[0].Map.LevelHelper = "level_meadow";
  world.positions.Publish("level_meadow", {{100, 200}});
  Game game{world};
  game.Start();
  engine::log::Capture capture;

  EXPECT_FALSE(game.map.GetBuildingPosition(1).has_value());
  EXPECT_FALSE(game.map.GetBuildingPosition(-1).has_value());
  world.positions.Publish("level_meadow", {});
  EXPECT_FALSE(game.map.GetBuildingPosition(0).has_value());
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "has no position for building"), 3u);
}

}  // namespace
}  // namespace map_test
