// Crash safety of a purchase: the game buys a building over the on-disk
// store in a child process that is killed just before its K-th file write
// (database, write-ahead log or journal), for every K the purchase reaches.
// After each kill the game starts again over what the store holds: either
// the purchase happened (coins paid, level and star gained) or it did not
// (nothing paid); never coins gone without the building.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/save_manager.h"
#include "economy/economy_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/store/sqlite_key_value_store.h"
#include "map/map_manager.h"
#include "map/map_save_data.h"
#include "support/game_rig.h"
#include "support/kill_at_write_vfs.h"
#include "support/kill_points.h"
#include "support/temp_dir.h"

namespace {

using Tavrix::EconomyManager;
using Tavrix::MapManager;

struct Wallet {
  int coins = 0, stars = 0, level = 0, price = 0;
};

// The game started offline over DIR/prefs.db, as a restart reads it: the
// coins, the stars, building 0's level and the price of its next level.
Wallet Restart(const std::filesystem::path& dir) {
  engine::log::Capture quiet;
  engine::Random::Seed(7);
  test_support::GameRig rig;
  if (!rig.UseStoreFile(dir / "prefs.db")) {
    ADD_FAILURE() << "the store does not open";
    return {};
  }
  rig.clock.SetSecondsSinceBoot(-1);
  auto& container = rig.StartRoot().GetContainer();
  auto& economy = container.Resolve<EconomyManager>();
  auto& map = container.Resolve<MapManager>();
  const auto* next = map.GetNextUpgrade(map.GetCurrentMap(MapManager::PLAYER_ID), 0);
  return {economy.SoftMoney(), economy.Stars(), map.GetBuildingLevel(0), next != nullptr ? next->Price : -1};
}

// The child: the game over DIR/prefs.db buys building 0's next level and is
// killed before the K-th write of the purchase; exits 0 when the purchase
// ends with fewer writes.
[[noreturn]] void BuyAndDieAtWrite(const std::filesystem::path& dir, int k) {
  engine::log::Capture quiet;
  engine::Random::Seed(7);
  auto store = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
  if (store == nullptr) _exit(3);
  test_support::GameRig rig;
  rig.clock.SetSecondsSinceBoot(-1);
  rig.services.store = store.get();
  auto& map = rig.StartRoot().GetContainer().Resolve<MapManager>();
  test_support::ArmKillAtWrite(k);
  map.UpgradeBuilding(0, MapManager::PLAYER_ID);
  test_support::ArmKillAtWrite(0);
  _exit(0);
}

TEST(PurchaseKill, AKillAtAnyWriteOfAPurchaseNeverTakesTheCoinsWithoutTheBuilding) {
  test_support::TempDir dir;
  const std::filesystem::path seed = dir / "seed";
  std::filesystem::create_directories(seed);
  Wallet before;
  {
    // A saved game some spins in, its store closed as a quit leaves it.
    engine::log::Capture quiet;
    auto store = engine::SqliteKeyValueStore::Open(seed / "prefs.db");
    ASSERT_NE(store, nullptr);
    test_support::GameRig rig;
    rig.clock.SetSecondsSinceBoot(-1);
    rig.services.store = store.get();
    auto& save = rig.StartRoot().GetContainer().Resolve<Tavrix::SaveManager>();
    // Rivals have just been: no simulated attack at the next starts, which
    // would break the new level and take its star.
    save.GetSaveData<Tavrix::MapSaveData>()->DateTimeLastAttack = rig.clock.UtcNow();
    save.ForceSave();
  }
  before = Restart(seed);
  ASSERT_GT(before.price, 0);
  ASSERT_GE(before.coins, before.price) << "the seed game cannot afford the purchase";

  const int kills = test_support::RunAtEveryKillPoint(
      seed, dir.Path(), &BuyAndDieAtWrite, [&](const std::filesystem::path& run, bool completed) {
        const Wallet after = Restart(run);
        const bool bought = after.coins == before.coins - before.price && after.level == before.level + 1 &&
                            after.stars == before.stars + 1;
        const bool untouched =
            after.coins == before.coins && after.level == before.level && after.stars == before.stars;
        EXPECT_TRUE(bought || untouched) << "coins " << before.coins << " -> " << after.coins << ", level "
                                         << before.level << " -> " << after.level << ", stars " << before.stars
                                         << " -> " << after.stars;
        if (completed) {
          EXPECT_TRUE(bought) << "the purchase that ran to its end is not in the store";
        }
      });
  EXPECT_GT(kills, 0) << "the purchase made no write";
}

}  // namespace
