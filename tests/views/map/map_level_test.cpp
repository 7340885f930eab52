// A level template drawing a village: building states, the shown upgrade
// under the BuildingUpgrade lock, hits, and the mini-game targets.

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_emitter.h"
#include "events/raid_events.h"
#include "views/map/building_helper.h"
#include "map/building_positions.h"
#include "views/map/map_level_helper.h"
#include "map/village_rig.h"
#include "views/map/attack_reward_point.h"
#include "views/map/raid_reward_point.h"
#include "views/map/map_level_layouts.h"
#include "views/map/map_level_template.h"
#include "kit/prefab_registry.h"

namespace map_test {
namespace {

// Another seed, or one more random draw before the rival is made, gives a different rival, whose
// building 0 may be missing or shielded.
constexpr uint64_t RIVAL_SEED = 7;

using Tavrix::MapLevelHelper;

// Builds the first layout's level for one player's village, 0 being the player's own, and runs a
// frame so that it is drawn. The scene owns the level: the reference is dead once its node is
// destroyed.
MapLevelHelper& MakeLevel(Village& v, int32_t playerId = 0) {
  const auto& layout = Tavrix::Scene::MapLevelLayouts().front();
  engine::Node& root =
      v.scene.Instantiate([&](engine::Node& n) { Tavrix::Scene::BuildMapLevel(n, layout); }, nullptr, "level");
  auto* level = root.GetComponent<MapLevelHelper>();
  level->SetPlayerId(playerId);
  v.Frame();
  return *level;
}

std::string Shown(const MapLevelHelper& level, int n) { return level.buildings[n]->ShownPicture(); }
bool SlotShown(const MapLevelHelper& level, int n) { return level.buildings[n]->GetNode().ActiveSelf(); }

TEST(MapLevel, DrawsEveryBuildingStateOfTheVillage) {
  // Meadow: the mill at level 2 and broken, the bakery not built.
  Village v([](MapSaveData& s) {
    // Both lists are indexed by slot; a level of 0 means not built. They hold five slots although
    // this map fills only the first two.
    s.BuildingsProgress = std::vector<int32_t>{2, 0, 0, 0, 0};
    s.BuildingsBroken = std::vector<bool>{true, false, false, false, false};
  });
  MapLevelHelper& level = MakeLevel(v);
  EXPECT_EQ(Shown(level, 0), "mill_2");
  EXPECT_TRUE(level.buildings[0]->IsBrokenShown());
  EXPECT_FALSE(SlotShown(level, 1));  // not built: invisible
  for (int n = 2; n < 5; ++n) EXPECT_FALSE(SlotShown(level, n)) << "slot " << n << " is not on the map";

  // Hit down to level 0: the rubble with the broken effect.
  v.game.map.AttackBuilding(0);
  // Two hits take the mill from level 2 through 1 to 0. Level 0 alone hides a slot, as with the
  // bakery above; level 0 and broken shows the rubble instead.
  v.game.map.AttackBuilding(0);
  EXPECT_EQ(Shown(level, 0), "ruin");
  EXPECT_TRUE(level.buildings[0]->IsBrokenShown());
}

TEST(MapLevel, APurchaseShowsTheEffectThenTheNewLevelUnderTheLock) {
  Village v;
  MapLevelHelper& level = MakeLevel(v);
  // The purchase has to be affordable, or no upgrade starts and no lock is taken.
  v.game.economy.AddSoftMoney(1000);
  v.game.map.UpgradeBuilding(1);
  // Checked before any frame runs: the lock is taken within the purchase itself, so nothing can
  // slip in between the two.
  EXPECT_TRUE(v.UpgradeLocked());
  EXPECT_FALSE(SlotShown(level, 1));

  v.Run(0.2);
  EXPECT_NE(level.GetNode().Find("upgrade_effect"), nullptr);
  EXPECT_FALSE(SlotShown(level, 1)) << "the new level is drawn when the effect ends";
  // Together with the 0.2 seconds above this runs just past the end of the effect, when the new
  // level is drawn and the lock released.
  v.Run(level.upgradeAnimTime);
  EXPECT_EQ(Shown(level, 1), "bakery_1");
  EXPECT_FALSE(v.UpgradeLocked());
  // One more frame for the effect's node to leave the tree.
  v.Frame();
  EXPECT_EQ(level.GetNode().Find("upgrade_effect"), nullptr);
}

TEST(MapLevel, ALevelGoneBeforeItsUpgradeEndsStillReleasesTheLock) {
  Village v;
  MapLevelHelper& level = MakeLevel(v);
  v.game.economy.AddSoftMoney(1000);
  v.game.map.UpgradeBuilding(1);
  v.Run(0.3);
  // The level goes while its upgrade is still being shown, so the release must not depend on the
  // effect reaching its end. A lock left behind would hold up whatever waits for it.
  level.GetNode().Destroy();
  v.Run(2);
  EXPECT_FALSE(v.UpgradeLocked());
}

TEST(MapLevel, OnlyTheVillageOfItsPlayerIsRedrawn) {
  // A fixed draw: the rival made below has a building 0 to break, unshielded.
  engine::Random::Seed(RIVAL_SEED);
  Village v([](MapSaveData& s) { s.BuildingsProgress = std::vector<int32_t>{2, 0, 0, 0, 0}; });
  const int32_t rival = v.game.map.AddRandomPlayer();
  MapLevelHelper& mine = MakeLevel(v, 0);
  MapLevelHelper& theirs = MakeLevel(v, rival);
  // The rival's buildings are drawn at random, so the test compares with the picture seen before
  // the hit instead of naming one.
  const std::string before = Shown(theirs, 0);

  v.game.map.AttackBuilding(0, rival);
  EXPECT_EQ(Shown(mine, 0), "mill_2");
  EXPECT_NE(Shown(theirs, 0), before);
  EXPECT_TRUE(theirs.buildings[0]->IsBrokenShown());

  // The player's purchase is drawn on the player's level only.
  const std::string theirsBefore = Shown(theirs, 1);
  v.game.economy.AddSoftMoney(1000);
  v.game.map.UpgradeBuilding(1);
  // Long enough for the upgrade effect to end; before that the player's own level would not show
  // the bakery either.
  v.Run(2);
  EXPECT_EQ(Shown(mine, 1), "bakery_1");
  EXPECT_EQ(Shown(theirs, 1), theirsBefore);
}

TEST(MapLevel, TargetsAndDigSpotsStayHiddenUntilArmed) {
  Village v([](MapSaveData& s) { s.BuildingsProgress = std::vector<int32_t>{1, 1, 0, 0, 0}; });
  MapLevelHelper& level = MakeLevel(v);
  EXPECT_GE(level.raidRewardPoints.size(), 3u);
  for (auto* b : level.buildings) EXPECT_FALSE(b->AttackPoint->GetNode().ActiveSelf());
  for (auto* p : level.raidRewardPoints) EXPECT_FALSE(p->GetNode().ActiveSelf());

  level.InitRaid();
  for (auto* p : level.raidRewardPoints) EXPECT_TRUE(p->GetNode().ActiveSelf());
  level.InitAttack();
  // ActiveSelf reads a node's own flag, so this covers the targets of the unbuilt slots 2 to 4
  // too.
  for (auto* b : level.buildings) EXPECT_TRUE(b->AttackPoint->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace map_test

namespace map_test {
namespace {

TEST(LevelTemplates, EveryMapHasOneWithFiveSlotsAtThePublishedPlacesAndDigSpots) {
  Village v;
  Tavrix::BuildingPositions published;
  Tavrix::Scene::PublishBuildingPositions(published);
  engine::Node& parent = v.scene.CreateNode("parent");
  // The parent fills the canvas, so the slots are laid out in the full space when compared with
  // the published table.
  parent.SetStretch();
  ASSERT_EQ(Tavrix::Scene::MapLevelLayouts().size(), 6u);
  for (const auto& layout : Tavrix::Scene::MapLevelLayouts()) {
    const std::string name = Tavrix::Scene::LevelTemplateName(layout);
    engine::Node* root = Tavrix::Scene::PrefabRegistry::Global().Create(name, parent, {3});
    ASSERT_NE(root, nullptr) << name;
    auto* level = root->GetComponent<MapLevelHelper>();
    ASSERT_NE(level, nullptr) << name;
    EXPECT_EQ(level->PlayerId(), 3) << "the factory's player id is set while building";
    // Stops here on a wrong count, since the loop below indexes all five slots.
    ASSERT_EQ(level->buildings.size(), 5u) << name;
    EXPECT_GE(level->raidRewardPoints.size(), 3u) << name;
    // No frame runs in this loop, so the layout is done by hand; the positions read below depend
    // on it.
    v.scene.Layout();
    for (int n = 0; n < 5; ++n) {
      const engine::PointF at = level->buildings[n]->GetNode().LocalPosition();
      const auto table = published.Find(name, n);
      ASSERT_TRUE(table.has_value());
      EXPECT_NEAR(at.x, table->x, 0.5f) << name << " slot " << n;
      EXPECT_NEAR(at.y, table->y, 0.5f) << name << " slot " << n;
    }
    // Removed before the next template is created, so the parent holds one level at a time.
    root->Destroy();
  }
}

}  // namespace
}  // namespace map_test
