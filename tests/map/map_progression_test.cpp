// Purchases, repairs, map completion (also under the upgrade lock), the last
// map, shields, the building total and "Save data not loaded".

#include <gtest/gtest.h>

#include <climits>

#include "core/argument_exception.h"
#include "engine/base/log.h"
#include "map/map_rig.h"

namespace map_test {
namespace {

using engine::log::Level;
using Tavrix::Events::BuildingUpgrade;

// Runs one player's village through the public calls of the map manager. The world comes first
// because the game refers to it, and the log capture comes last, so messages from building the
// game are not counted.
class MapProgression : public ::testing::Test {
 protected:
  World world;
  Game game{world};
  engine::log::Capture capture;

  // Writes straight into the loaded record, past the purchase path: nothing is spent, announced or
  // saved. Call it after Start, which loads that record. Lists cover the five slots, even on maps
  // with fewer buildings, and no building is broken by default.
  void SetLevels(std::vector<int32_t> levels, std::vector<bool> broken = std::vector<bool>(5, false)) {
    game.Player().BuildingsProgress = std::move(levels);
    game.Player().BuildingsBroken = std::move(broken);
  }
};

TEST_F(MapProgression, FirstStartMakesAnEmptyVillageAndReportsItsStartOnce) {
  // Two hours off UTC, so a UTC stamp would not pass for the local one in the checks below.
  world.clock.SetLocalOffsetMinutes(120);
  game.Start();
  MapSaveData& player = game.Player();
  EXPECT_EQ(player.BuildingsProgress, (std::vector<int32_t>(5, 0)));
  EXPECT_EQ(player.BuildingsBroken, (std::vector<bool>(5, false)));
  EXPECT_EQ(player.CurrentMap, 0);
  EXPECT_TRUE(player.DateTimeLastStartMap.IsIdenticalTo(world.clock.LocalNow()));
  EXPECT_TRUE(player.DateTimeLastUpgradeBuilding.IsIdenticalTo(world.clock.LocalNow()));
  EXPECT_EQ(player.DateTimeLastAttack, engine::DateTime::MinValue()) << "an empty map is never attacked";
  EXPECT_EQ(game.analytics.reports, (std::vector<std::string>{"level_start 0"}));
  EXPECT_TRUE(game.map.IsCurMapEmpty());

  // The first purchase saves the village; the next run reports no new start.
  game.map.UpgradeBuilding(0);
  EXPECT_EQ(game.Stored().BuildingsProgress->at(0), 1);
  Game next(world);
  next.Start();
  EXPECT_TRUE(next.analytics.reports.empty());
  EXPECT_EQ(capture.Count(Level::Error), 0u);
}

TEST_F(MapProgression, APurchaseSpendsGivesAStarSavesReportsAndAnnounces) {
  game.Start();
  game.spins.global = 12;
  game.spins.map = 7;
  world.clock.Advance(90.75);
  game.map.UpgradeBuilding(1);

  EXPECT_EQ(game.economy.SoftMoney(), 70000 - 50);
  EXPECT_EQ(game.economy.Stars(), 1);
  EXPECT_EQ(game.map.GetBuildingLevel(1), 1);
  EXPECT_EQ(game.Stored().BuildingsProgress->at(1), 1);
  // The star is handed out before the purchase is announced. That order matters on the purchase
  // that completes a map, because the star is what sets off the completion check.
  EXPECT_EQ(game.journal.entries, (std::vector<std::string>{"Stars 1", "BuildingUpgrade 0 1 1"}));
  EXPECT_EQ(game.analytics.reports.back(), "level_upgrade 0 0 90 12 7");
  EXPECT_TRUE(game.Player().DateTimeLastUpgradeBuilding.IsIdenticalTo(world.clock.LocalNow()));
  EXPECT_EQ(game.map.GetNextUpgrade(game.map.GetCurrentMap(), 1)->Price, 60);
  EXPECT_EQ(game.map.GetCurrentUpgrade(game.map.GetCurrentMap(), 1)->Level, 1);
}

TEST_F(MapProgression, PurchasesThatCannotHappenChangeNothing) {
  game.Start();
  const auto upgradesBefore = game.journal.entries.size();
  // Too few coins.
  ASSERT_TRUE(game.economy.TrySpendSoftMoney(70000 - 99));
  game.map.UpgradeBuilding(0);
  // Outside the map (the map has two buildings) and outside the slots.
  game.map.UpgradeBuilding(2);
  game.map.UpgradeBuilding(-1);
  game.map.UpgradeBuilding(7);
  EXPECT_EQ(game.economy.SoftMoney(), 99);
  EXPECT_EQ(game.Player().BuildingsProgress, (std::vector<int32_t>(5, 0)));
  EXPECT_EQ(game.journal.entries.size(), upgradesBefore);
  EXPECT_EQ(game.map.GetNextUpgrade(game.map.GetCurrentMap(), 2), nullptr);
  EXPECT_EQ(game.map.GetCurrentUpgrade(game.map.GetCurrentMap(), 5), nullptr);
  EXPECT_FALSE(game.map.IsBuildingNumBroken(9));

  // At its last level a building has nothing more to buy.
  SetLevels({2, 0, 0, 0, 0});
  EXPECT_EQ(game.map.GetNextUpgrade(game.map.GetCurrentMap(), 0), nullptr);
}

TEST_F(MapProgression, RepairsCostTheStandingLevelAndKeepIt) {
  game.Start();
  // Broken at level 3 (the bakery's last), and broken down to level 0.
  SetLevels({0, 3, 0, 0, 0}, {true, true, false, false, false});
  const Map& map = game.map.GetCurrentMap();
  // For a broken building the next upgrade is the level it stands on, so the repair costs that
  // level's price again: the bakery at level 3 asks 70 although nothing lies above it.
  EXPECT_EQ(game.map.GetNextUpgrade(map, 1)->Level, 3);
  EXPECT_EQ(game.map.GetNextUpgrade(map, 0)->Level, 1) << "level 0 is rebuilt through level 1";

  game.map.UpgradeBuilding(1);
  EXPECT_EQ(game.economy.SoftMoney(), 70000 - 70);
  EXPECT_EQ(game.map.GetBuildingLevel(1), 3);
  EXPECT_FALSE(game.map.IsBuildingNumBroken(1));
  EXPECT_EQ(game.economy.Stars(), 1) << "a repair still gives a star";

  // The mill is the exception: with no level 0 to pay for, it costs the 100 of level 1 and comes
  // back one level higher than it stood.
  game.map.UpgradeBuilding(0);
  EXPECT_EQ(game.economy.SoftMoney(), 70000 - 70 - 100);
  EXPECT_EQ(game.map.GetBuildingLevel(0), 1);
  EXPECT_FALSE(game.map.IsBuildingNumBroken(0));
}

TEST_F(MapProgression, APurchaseThatCompletesTheMapEntersTheNextOneBeforeItIsAnnounced) {
  game.Start();
  game.spins.global = 40;
  game.spins.map = 25;
  // One purchase short of completion: the mill is at its last level 2 and the bakery at 2 of 3.
  SetLevels({2, 2, 0, 0, 0});
  world.clock.Advance(3600.5);
  game.analytics.reports.clear();

  game.map.UpgradeBuilding(1);
  EXPECT_EQ(game.map.CurPlayerMapIndex(), 1);
  EXPECT_EQ(game.Player().BuildingsProgress, (std::vector<int32_t>(5, 0)));
  // The star's completion check moved the map; the purchase then carries no
  // upgrade and is reported as the finish, not as an upgrade.
  EXPECT_EQ(game.journal.entries,
            (std::vector<std::string>{"Stars 1", "MapUgraded Harbor", "BuildingUpgrade 0 1 none"}));
  EXPECT_EQ(game.analytics.reports, (std::vector<std::string>{"level_finish 0 3600 40 25", "level_start 1"}));
  const MapSaveData stored = game.Stored();
  EXPECT_EQ(stored.CurrentMap, 1);
  EXPECT_TRUE(game.Player().DateTimeLastStartMap.IsIdenticalTo(world.clock.LocalNow()));
  EXPECT_EQ(game.map.GetCountBuilding(), 5);
}

TEST_F(MapProgression, CompletionWaitsForTheUpgradeShowToEnd) {
  game.Start();
  SetLevels({2, 2, 0, 0, 0});
  game.analytics.reports.clear();
  // The map view holds the lock while it shows the previous upgrade.
  game.locks.Lock<BuildingUpgrade>();
  // The purchase itself goes through under the lock; what waits is the completion check.
  // IsMapComplete answers false meanwhile, even with the levels at 2 and 3, and the announcement
  // can still carry upgrade 3 because the map has not changed yet.
  game.map.UpgradeBuilding(1);
  EXPECT_EQ(game.map.CurPlayerMapIndex(), 0);
  EXPECT_FALSE(game.map.IsMapComplete(game.map.GetCurrentMap()));
  EXPECT_EQ(game.journal.Only("BuildingUpgrade"), (std::vector<std::string>{"BuildingUpgrade 0 1 3"}));
  ASSERT_EQ(game.analytics.reports.size(), 1u);
  EXPECT_EQ(game.analytics.reports[0].rfind("level_upgrade 0 1 ", 0), 0u) << "progress is 1 on a complete map";

  // Another lock's release changes nothing; the upgrade lock's does.
  struct OtherLock {};
  game.locks.Lock<OtherLock>();
  game.locks.Unlock<OtherLock>();
  EXPECT_EQ(game.map.CurPlayerMapIndex(), 0);
  game.locks.Unlock<BuildingUpgrade>();
  EXPECT_EQ(game.map.CurPlayerMapIndex(), 1);
  EXPECT_EQ(game.journal.Only("MapUgraded"), (std::vector<std::string>{"MapUgraded Harbor"}));
  EXPECT_EQ(game.analytics.reports.back(), "level_start 1");
}

TEST_F(MapProgression, ABrokenLastLevelKeepsTheMapOpen) {
  game.Start();
  SetLevels({2, 3, 0, 0, 0}, {false, true, false, false, false});
  // Both buildings stand at their last level, yet a broken one does not count as finished, so
  // neither the question nor an explicit attempt moves the map.
  EXPECT_FALSE(game.map.IsMapComplete(game.map.GetCurrentMap()));
  game.map.TryUpgradeMap();
  EXPECT_EQ(game.map.CurPlayerMapIndex(), 0);
  game.map.UpgradeBuilding(1);  // the repair completes it
  EXPECT_EQ(game.map.CurPlayerMapIndex(), 1);
}

TEST_F(MapProgression, TheLastMapStays) {
  // Set before the map manager starts, so the run opens on Peak, whose lodge has two levels at 10
  // and 20 coins.
  game.Start([](MapSaveData& player) { player.CurrentMap = 2; });
  game.analytics.reports.clear();
  game.map.UpgradeBuilding(0);
  game.map.UpgradeBuilding(0);  // completes "Peak", the last map
  EXPECT_EQ(game.map.CurPlayerMapIndex(), 2);
  EXPECT_EQ(game.map.GetBuildingLevel(0), 2);
  EXPECT_GE(capture.Count(Level::Warning, "Cant upgrade map, current map is last"), 1u);
  EXPECT_TRUE(game.journal.Only("MapUgraded").empty());
  // Even the forced change stops at the last map. The reports were cleared before, so the loop
  // also rules out a finish or a start being reported for it.
  game.map.ForceUpgradeMap();
  EXPECT_EQ(game.map.CurPlayerMapIndex(), 2);
  for (const auto& report : game.analytics.reports) EXPECT_EQ(report.rfind("level_upgrade", 0), 0u) << report;
}

TEST_F(MapProgression, StoredVillagesThatDoNotFitAreMended) {
  game.Start([](MapSaveData& player) {
    // An index past the end falls back to the last map, 9 to 2. Short lists are filled up to five
    // slots with 0 and false, and negative levels and shields become 0.
    player.CurrentMap = 9;
    player.BuildingsProgress = std::vector<int32_t>{1, -4};
    player.BuildingsBroken = std::vector<bool>{true};
    player.CountShield = -2;
  });
  EXPECT_EQ(game.map.CurPlayerMapIndex(), 2);
  EXPECT_EQ(game.Player().BuildingsProgress, (std::vector<int32_t>{1, 0, 0, 0, 0}));
  EXPECT_EQ(game.Player().BuildingsBroken, (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(game.map.GetCountShields(), 0);
  EXPECT_EQ(capture.Count(Level::Error, "MapManager: the stored map index 9"), 1u);
}

TEST_F(MapProgression, ShieldsStopAtThree) {
  game.Start();
  struct Case {
    int before, add, after, over;
  };
  // Columns are shields before, shields added, shields after and the surplus. From 2, adding 3
  // makes 5: 3 stay and 2 are handed back. Negative amounts take nothing away, and the largest int
  // is still split exactly.
  const Case cases[] = {{0, 1, 1, 0}, {3, 1, 3, 1},  {2, 3, 3, 2},
                        {1, 0, 1, 0}, {1, -2, 1, 0}, {0, INT_MAX, 3, INT_MAX - 3}};
  for (const Case& c : cases) {
    game.Player().CountShield = c.before;
    // Starts at a value that is no valid surplus, so a case where nothing is left over still shows
    // that the output was written.
    int over = -1;
    game.map.AddShields(c.add, over);
    EXPECT_EQ(game.map.GetCountShields(), c.after) << c.before << " + " << c.add;
    EXPECT_EQ(over, c.over) << c.before << " + " << c.add;
  }
  EXPECT_EQ(game.Stored().CountShield, 3);
}

TEST_F(MapProgression, TheBuildingTotalCountsEveryLevelOfEarlierMaps) {
  game.Start([this](MapSaveData& player) {
    player.CurrentMap = 2;
    player.BuildingsProgress = std::vector<int32_t>{1, 0, 0, 0, 0};
    player.DateTimeLastAttack = world.clock.UtcNow();  // no rival hits in this run
  });
  // Mill 2, bakery 3 and dock 1 from the two earlier maps, plus level 1 of the lodge: 7.
  EXPECT_EQ(game.map.GetCountBuilding(), 2 + 3 + 1 + 1);
}

TEST_F(MapProgression, TheBuildingTotalOfAnOverlongStoredVillageStopsAtTheIntLimit) {
  game.Start([this](MapSaveData& player) {
    player.CurrentMap = 1;
    // Levels above a building's last one are kept at start-up, unlike negative ones, so two of
    // INT_MAX would overflow a plain int sum.
    player.BuildingsProgress = std::vector<int32_t>{INT_MAX, INT_MAX, 0, 0, 0};
    player.DateTimeLastAttack = world.clock.UtcNow();
  });
  EXPECT_EQ(game.map.GetCountBuilding(), INT_MAX);
}

TEST_F(MapProgression, UnknownVillagesAreAFault) {
  game.Start();
  // Village 0 is the player; the other ids tried here are refused. The try block is there to
  // compare the message, which EXPECT_THROW does not do.
  for (const int32_t id : {1, -1, 42}) {
    try {
      (void)game.map.GetCountShields(id);
      ADD_FAILURE() << "village " << id;
    } catch (const Tavrix::ArgumentException& e) {
      EXPECT_STREQ(e.what(), "Save data not loaded");
    }
  }
  int over = 0;
  EXPECT_THROW(game.map.AddShields(1, over, 3), Tavrix::ArgumentException);
  EXPECT_THROW(game.map.UpgradeBuilding(0, 5), Tavrix::ArgumentException);
}

TEST_F(MapProgression, TheStateDumpShowsTheVillage) {
  game.Start();
  SetLevels({1, 3, 0, 0, 0}, {false, true, false, false, false});
  game.Player().CountShield = 2;
  // The comparison is on text, so key order counts as well. Next prices follow the purchase rules:
  // the mill at 1 asks 200 for level 2, the broken bakery 70 for its repair. Levels list five
  // slots, prices just the map's two buildings.
  EXPECT_EQ(game.dump.Snapshot()["MapManager"].dump(),
            R"({"Map":0,"MapName":"Meadow","Levels":[1,3,0,0,0],"Broken":[false,true,false,false,false],)"
            R"("Shields":2,"NextPrices":[200,70],"Rivals":0,"AttackNews":null})");
}

}  // namespace
}  // namespace map_test
