// The buying policies on the real map rules: the shipped first map (building
// prices 45000/77000/130000, 55000/93000/160000, ...), with the village set up
// through the map manager's own operations.

#include <gtest/gtest.h>

#include <memory>

#include "analytics/analytics_wrapper.h"
#include "analytics/i_analytics_sdk.h"
#include "core/container.h"
#include "root/game_root.h"
#include "root/game_settings_installer.h"
#include "economy/economy_manager.h"
#include "engine/net/http_client.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "map/map_manager.h"
#include "sim/buy_policy.h"
#include "support/game_rig.h"
#include "time/configs.h"

namespace {

using sim::Policy;

class BuyPolicy : public ::testing::Test {
 protected:
  BuyPolicy() {
    Tavrix::Configs::AdFeature = false;
    _rig.StartRoot();
  }

  Tavrix::MapManager& Maps() { return _rig.Container().Resolve<Tavrix::MapManager>(); }
  Tavrix::EconomyManager& Economy() { return _rig.Container().Resolve<Tavrix::EconomyManager>(); }

  // Buys `building` up to `level` with coins given for it.
  void BuildTo(int building, int level) {
    while (Maps().GetBuildingLevel(building) < level) {
      Economy().AddSoftMoney(Maps().GetNextUpgrade(Maps().GetCurrentMap(), building)->Price);
      Maps().UpgradeBuilding(building);
    }
  }
  void SpendAll() { Economy().TrySpendSoftMoney(Economy().SoftMoney()); }

 private:
  test_support::GameRig _rig;
};

TEST_F(BuyPolicy, GreedyTakesTheCheapestStepAndTheSaverSavesForTheNearestBuilding) {
  SpendAll();
  BuildTo(0, 2);  // 130000 left to finish building 0; every other building has all of its levels to buy
  const struct {
    Policy policy;
    int64_t balance;
    std::optional<int> expected;
  } cases[] = {
      {Policy::Greedy, 44999, std::nullopt},
      {Policy::Greedy, 60000, 1},  // 55000, the cheapest next step
      {Policy::Greedy, 130000, 1},
      {Policy::Saver, 44999, std::nullopt},
      {Policy::Saver, 60000, std::nullopt},  // waits for building 0's 130000
      {Policy::Saver, 130000, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sim::ChooseBuilding(c.policy, Maps(), c.balance), c.expected)
        << sim::PolicyName(c.policy) << " with " << c.balance;
  }
}

TEST_F(BuyPolicy, ABrokenBuildingCostsItsRepairFirst) {
  SpendAll();
  BuildTo(0, 2);
  BuildTo(1, 3);             // building 1 complete
  Maps().AttackBuilding(0);  // level 1, broken: repair at 45000, then 77000 and 130000
  Maps().AttackBuilding(1);  // level 2, broken: repair at 93000, then 160000
  const Tavrix::Map& map = Maps().GetCurrentMap();
  EXPECT_EQ(sim::RestoreCost(map, 0, 1, true, 3), 45000 + 77000 + 130000);
  EXPECT_EQ(sim::RestoreCost(map, 1, 2, true, 3), 93000 + 160000);
  EXPECT_EQ(sim::RestoreCost(map, 1, 2, false, 3), 160000);
  EXPECT_EQ(sim::RestoreCost(map, 2, 0, true, 2), 64000 + 110000);  // nothing stands to repair
  EXPECT_EQ(sim::RestoreCost(map, 7, 0, false, 3), 0);              // no such building

  // Building 0 has 252000 left, building 1 253000, building 2 all its 359000.
  EXPECT_EQ(sim::ChooseBuilding(Policy::Greedy, Maps(), 50000), 0);  // the 45000 repair beats 55000 and 64000
  EXPECT_EQ(sim::ChooseBuilding(Policy::Greedy, Maps(), 44999), std::nullopt);
  EXPECT_EQ(sim::ChooseBuilding(Policy::Saver, Maps(), 45000), 0);
  EXPECT_EQ(sim::ChooseBuilding(Policy::Saver, Maps(), 44999), std::nullopt);
}

}  // namespace
