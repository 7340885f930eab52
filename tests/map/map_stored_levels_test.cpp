// Building levels a damaged save may hold, mended when the game starts.

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "map/map_manager.h"
#include "support/game_rig.h"

namespace Tavrix {
namespace {

constexpr uint64_t AWAY_SEED = 1;

TEST(MapStoredLevels, ALevelAboveTheBuildingsLastBecomesTheLast) {
  // A fixed draw for the rivals' strikes while the player was away.
  engine::Random::Seed(AWAY_SEED);
  test_support::GameRig rig;
  rig.store.SetString("SaveDatas",
                      R"({"SaveDatas": {"MapSaveData": "{\"BuildingsProgress\": [999999, 1, 0, 0, 0]}"}})");
  auto& map = rig.StartRoot().GetContainer().Resolve<MapManager>();
  const auto& buildings = map.GetCurrentMap().Buildings;
  ASSERT_FALSE(buildings.empty());
  const int last = static_cast<int>(buildings[0].Upgrades.size());
  // Rivals may strike while the player was away (and break a level), so
  // the level is at most the last, never the stored one.
  EXPECT_LE(map.GetBuildingLevel(0), last);
  EXPECT_GE(map.GetBuildingLevel(0), last - 1);
  EXPECT_EQ(rig.log.Count(engine::log::Level::Error, "the stored level 999999 of building 0 is above its last level"),
            1u);
}

}  // namespace
}  // namespace Tavrix
