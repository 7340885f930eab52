// The player's village on the map screen: the level made by the factory,
// and the map change behind the map-complete popup.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "views/map/building_helper.h"
#include "views/map/building_scene_helper.h"
#include "views/map/finish_map_popup.h"
#include "views/map/map_level_helper.h"
#include "map/village_rig.h"
#include "views/map/map_level_layouts.h"
#include "scene/map_screen.h"
#include "scene/prefab_factories.h"

namespace map_test {
namespace {

// The player's village with the real level factory and the real finish popup. The holder needs the
// building positions, the factory and the popup, so all three are set up before the first frame
// makes the level.
struct SceneRig : Village {
  Tavrix::BuildingSceneHelper* holder = nullptr;
  Tavrix::FinishMapPopup* finish = nullptr;

  explicit SceneRig(const std::function<void(MapSaveData&)>& before = {})
      : Village([this, before](MapSaveData& s) {
          // This callback runs inside Village's constructor. It may use Village's own members, but
          // holder and finish get their null values only after it returns, so setting them here
          // would be lost. The three names choose the level template for each map.
          world.maps.Maps[0].Map.LevelHelper = "map_level_meadow";
          world.maps.Maps[1].Map.LevelHelper = "map_level_harbor";
          world.maps.Maps[2].Map.LevelHelper = "map_level_dunes";
          if (before) before(s);
        }) {
    Tavrix::Scene::PublishBuildingPositions(world.positions);
    // Bound before the holder exists, because the holder makes its level through this factory on
    // its first frame.
    game.container.BindOwned<Tavrix::IMapLevelHelperFactory>(std::make_shared<Tavrix::Scene::MapLevelHelperFactory>());
    engine::Node& results = scene.CreateNode("results");
    Tavrix::Scene::BuildFinishMapPopup(results.AddChild("finish_map_popup"));
    finish = results.Find("finish_map_popup")->GetComponent<Tavrix::FinishMapPopup>();
    engine::Node& village = scene.CreateNode("village");
    village.SetStretch();
    holder = &village.AddComponent<Tavrix::BuildingSceneHelper>();
    holder->finishMapPopup = finish;
    Frame();  // the holder makes the level
    Frame();  // which draws the village
  }
  // A fresh dump on each call, so the checks see the level that stands now, even after the holder
  // has swapped it for the next map's.
  nlohmann::ordered_json State() const { return holder->DumpState(); }
  void Close() { finish->closeBtn->Click(); }
};

TEST(VillageScene, DrawsThePlayersMapAsItsFirstChild) {
  SceneRig v([](MapSaveData& s) { s.BuildingsProgress = std::vector<int32_t>{1, 0, 0, 0, 0}; });
  ASSERT_NE(v.holder->Level(), nullptr);
  EXPECT_EQ(v.holder->Level()->GetNode().SiblingIndex(), 0);
  EXPECT_EQ(v.State()["Template"], "map_level_meadow");
  EXPECT_EQ(v.State()["Buildings"][0]["Picture"], "mill_1");
  // A building at level 0 has no picture at all, which the dump gives as null.
  EXPECT_TRUE(v.State()["Buildings"][1]["Picture"].is_null());
}

TEST(VillageScene, ALastPurchaseMovesOnAtOnceAndShowsTheFinishedVillageBeforeThePopup) {
  // Meadow: the mill at its last level, the bakery one short.
  SceneRig v([](MapSaveData& s) { s.BuildingsProgress = std::vector<int32_t>{2, 2, 0, 0, 0}; });
  v.game.economy.AddSoftMoney(1000);
  v.game.map.UpgradeBuilding(1);
  EXPECT_EQ(v.game.map.GetLevelMap(), 1) << "nothing held the upgrade lock";
  EXPECT_EQ(v.game.journal.Only("BuildingUpgrade").back(), "BuildingUpgrade 0 1 none");
  EXPECT_TRUE(v.game.locks.IsLocked<Tavrix::FinishMapPopup>()) << "nothing opens over the finished village";
  v.Run(0.1);
  EXPECT_FALSE(v.finish->IsOpen());
  EXPECT_NE(v.holder->Level()->GetNode().Find("upgrade_effect"), nullptr) << "the last level is built with the effect";
  // The effect is running but the picture is still the old one; bakery_3 must not appear before
  // the effect ends.
  EXPECT_EQ(v.State()["Buildings"][1]["Picture"], "bakery_2");
  v.Run(1.5);  // the effect's 1.5 s: the last level stands
  EXPECT_EQ(v.State()["Buildings"][1]["Picture"], "bakery_3");
  EXPECT_FALSE(v.finish->IsOpen());
  // The effect ends at 1.5 s and 1.6 s have run so far. This wait stops 0.1 s short of the moment
  // the popup is due, and the 0.3 s below passes it by 0.2 s.
  v.Run(Tavrix::BuildingSceneHelper::FINISHED_VILLAGE_SECONDS - 0.2);
  EXPECT_FALSE(v.finish->IsOpen()) << "the finished village is on show";
  v.Run(0.3);
  EXPECT_TRUE(v.finish->IsOpen());
  EXPECT_TRUE(v.game.locks.IsLocked<Tavrix::FinishMapPopup>());
  // The manager already stands on map 1, yet the holder keeps drawing the finished map until the
  // popup is closed.
  EXPECT_EQ(v.State()["Template"], "map_level_meadow") << "the old village stays behind the popup";
  EXPECT_EQ(v.State()["Buildings"][1]["Picture"], "bakery_3");

  v.Close();
  EXPECT_FALSE(v.finish->IsOpen());
  EXPECT_FALSE(v.game.locks.IsLocked<Tavrix::FinishMapPopup>());
  // The new level is not there at the moment of the click, so some frames have to run before the
  // dump shows the harbor.
  v.Run(0.1);
  EXPECT_EQ(v.State()["Template"], "map_level_harbor");
  EXPECT_EQ(v.holder->Level()->GetNode().SiblingIndex(), 0);
  EXPECT_TRUE(v.State()["Buildings"][0]["Picture"].is_null()) << "the new map starts empty";
}

TEST(VillageScene, ACompletionWaitsForTheUpgradesShowingAndDrawsTheLastLevelFirst) {
  // Both buildings are one level short, the mill at 1 of 2 and the bakery at 2 of 3, so the second
  // purchase completes the map.
  SceneRig v([](MapSaveData& s) { s.BuildingsProgress = std::vector<int32_t>{1, 2, 0, 0, 0}; });
  v.game.economy.AddSoftMoney(1000);
  v.game.map.UpgradeBuilding(0);
  v.game.map.UpgradeBuilding(1);  // the last level, while the first upgrade shows
  // The map is complete, but the first upgrade still holds the lock, so the number must not move
  // yet. With nothing showing, as in the test above, it moves at once.
  EXPECT_EQ(v.game.map.GetLevelMap(), 0);
  v.Run(1.4);
  EXPECT_FALSE(v.finish->IsOpen());
  // Brings the total to 3.2 s, enough for two effects of 1.5 s one after the other.
  v.Run(1.8);  // both effects done: the lock goes and the map changes
  EXPECT_EQ(v.game.map.GetLevelMap(), 1);
  EXPECT_EQ(v.State()["Buildings"][0]["Picture"], "mill_2");
  EXPECT_EQ(v.State()["Buildings"][1]["Picture"], "bakery_3");
  // The show time runs only once the effects are done, so the popup must still be closed after
  // this wait and open after the 0.3 s that follows.
  v.Run(Tavrix::BuildingSceneHelper::FINISHED_VILLAGE_SECONDS - 0.2);
  EXPECT_FALSE(v.finish->IsOpen()) << "the finished village is on show";
  v.Run(0.3);
  EXPECT_TRUE(v.finish->IsOpen());
}

}  // namespace
}  // namespace map_test
