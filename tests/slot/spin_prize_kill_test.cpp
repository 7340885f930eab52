// Crash safety of a spin: the game over the on-disk store spins and pays the
// prize in a child process that is killed just before its K-th file write,
// for every K the spin and its payment reach. The spin here pays a coin row
// and then an energy row. After each kill the game starts again over what
// the store holds and settles what it owes: either the spin never happened,
// or its energy is spent and its coins and energy are paid, exactly once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/save_manager.h"
#include "economy/economy_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/store/sqlite_key_value_store.h"
#include "map/map_save_data.h"
#include "slot/slot_manager.h"
#include "slot/slot_save_data.h"
#include "support/game_rig.h"
#include "support/kill_at_write_vfs.h"
#include "support/kill_points.h"
#include "support/temp_dir.h"
#include "tutor/tutor_save_data.h"

namespace {

using Tavrix::TypePrize;
using Tavrix::TypeSlot;
using Tavrix::Slot::SlotManager;

constexpr int ROW_COINS = 7000;
constexpr int ROW_ENERGY = 15;  // the shipped energy row of three energy symbols

// The shipped settings with a coin row for three energy symbols ahead of the
// energy row, and a guaranteed drop that gives three energy symbols.
Tavrix::GameSettingsInstaller CoinsThenEnergy() {
  Tavrix::GameSettingsInstaller settings = test_support::ShippedSettings();
  auto& prizes = settings.SlotConfig.Prizes;
  Tavrix::Slot::PrizeSlot coins;
  coins.TypeSlot = TypeSlot::Energy;
  coins.CountSlots = 3;
  coins.TypePrize = TypePrize::Coin;
  coins.Rewards = {ROW_COINS};
  prizes.insert(prizes.begin(), coins);
  settings.SlotConfig.DropCheat.SlotsDrop = {TypeSlot::Energy};
  return settings;
}

struct Purse {
  int coins = 0, energy = 0;
};

// The game started over DIR/prefs.db, as a restart reads it, some frames in
// (so that what the last run owes is settled).
Purse Restart(const std::filesystem::path& dir) {
  engine::log::Capture quiet;
  engine::Random::Seed(7);
  test_support::GameRig rig;
  if (!rig.UseStoreFile(dir / "prefs.db")) {
    ADD_FAILURE() << "the store does not open";
    return {};
  }
  rig.clock.SetSecondsSinceBoot(-1);
  auto& container = rig.StartRoot(CoinsThenEnergy()).GetContainer();
  rig.Frames(SlotManager::OWED_PRIZE_FRAMES + 5);
  return {container.Resolve<Tavrix::EconomyManager>().SoftMoney(), container.Resolve<SlotManager>().GetEnergy()};
}

// The child: the game over DIR/prefs.db spins and pays the prize, killed
// before the K-th write from the spin on; exits 0 when both end with fewer
// writes, 4 when the spin was refused.
[[noreturn]] void SpinAndDieAtWrite(const std::filesystem::path& dir, int k) {
  engine::log::Capture quiet;
  engine::Random::Seed(7);
  auto store = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
  if (store == nullptr) _exit(3);
  test_support::GameRig rig;
  rig.clock.SetSecondsSinceBoot(-1);
  rig.services.store = store.get();
  auto& slot = rig.StartRoot(CoinsThenEnergy()).GetContainer().Resolve<SlotManager>();
  test_support::ArmKillAtWrite(k);
  if (slot.TryGenerate().empty()) _exit(4);
  slot.TryGetPrize();
  test_support::ArmKillAtWrite(0);
  _exit(0);
}

TEST(SpinPrizeKill, AKillAtAnyWriteOfASpinPaysItsCoinsAndEnergyOnceOrNotAtAll) {
  test_support::TempDir dir;
  const std::filesystem::path seed = dir / "seed";
  std::filesystem::create_directories(seed);
  {
    // A saved game past the tutorial, the guaranteed drop due on the next
    // spin, its store closed as a quit leaves it.
    engine::log::Capture quiet;
    auto store = engine::SqliteKeyValueStore::Open(seed / "prefs.db");
    ASSERT_NE(store, nullptr);
    test_support::GameRig rig;
    rig.clock.SetSecondsSinceBoot(-1);
    rig.services.store = store.get();
    auto& save = rig.StartRoot(CoinsThenEnergy()).GetContainer().Resolve<Tavrix::SaveManager>();
    // Rivals have just been: no simulated attack at the next starts.
    save.GetSaveData<Tavrix::MapSaveData>()->DateTimeLastAttack = rig.clock.UtcNow();
    save.GetSaveData<Tavrix::Tutor::TutorSaveData>()->Tutors = {"FirstTutor"};
    save.GetSaveData<Tavrix::Slot::SlotSaveData>()->CurNumberDrop = 24;
    save.ForceSave();
  }
  const Purse before = Restart(seed);
  ASSERT_GT(before.energy, 0);

  const int kills = test_support::RunAtEveryKillPoint(
      seed, dir.Path(), &SpinAndDieAtWrite, [&](const std::filesystem::path& run, bool completed) {
        const Purse after = Restart(run);
        const bool paid =
            after.coins == before.coins + ROW_COINS && after.energy == before.energy - 1 + ROW_ENERGY;
        const bool untouched = after.coins == before.coins && after.energy == before.energy;
        EXPECT_TRUE(paid || untouched) << "coins " << before.coins << " -> " << after.coins << ", energy "
                                       << before.energy << " -> " << after.energy;
        if (completed) {
          EXPECT_TRUE(paid) << "the spin that ran to its end is not in the store";
        }
      });
  EXPECT_GT(kills, 0) << "the spin made no write";
}

}  // namespace
