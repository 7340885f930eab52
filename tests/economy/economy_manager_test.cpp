/*
 * Tests the wallet of coins, stars and bet multiplier against a real save manager, event bus and
 * scheduler, over a store that counts its writes. A call on the wallet changes the shared save
 * record, then saves and announces, and the listener reads the balance back from inside its
 * handler, so value, event and write can be checked apart. Delayed announcements move on only
 * while the fixed-step driver runs. The tests after the fixture's start the composition root over
 * a store filled beforehand.
 */
#include "economy/economy_manager.h"
#include "root/game_save_records.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "root/game_root.h"
#include "core/save_manager.h"
#include "economy/economy_save_data.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "events/economy_events.h"
#include "support/counting_store.h"
#include "support/game_rig.h"

namespace Tavrix {
namespace {

using engine::log::Level;

using test_support::CountingStore;

// Records what the wallet announces, and the balance each handler saw.
struct Listener {
  // The handler takes no amount, so it asks the wallet. What it records is the balance at the
  // moment of the announcement, not at the moment of the credit.
  void OnSoftMoney() { soft_money_seen.push_back(economy->SoftMoney()); }
  void OnStars(const Events::StarsUpdateEvent& update) { stars.push_back(update.Stars); }
  void OnMulti() { ++multi; }

  // Must be set before the first coin event, since the handler uses it unchecked; the fixture sets
  // it ahead of subscribing.
  EconomyManager* economy = nullptr;
  std::vector<int> soft_money_seen;
  std::vector<int> stars;
  int multi = 0;
};

class EconomyManagerTest : public ::testing::Test {
 protected:
  // The save manager is initialised first because the wallet works on the record it loads. That
  // same record is kept here, so a test can plant a value without causing a save or an event.
  EconomyManagerTest() {
    save.Inject(store);
    save.Initialize();
    economy.Inject(events, save, scheduler);
    economy.Initialize();
    record = save.GetSaveData<EconomySaveData>();
    listener.economy = &economy;
    events.Subscribe<Events::SoftMoneyUpdateEvent>(&listener, &Listener::OnSoftMoney);
    events.Subscribe<Events::StarsUpdateEvent>(&listener, &Listener::OnStars);
    events.Subscribe<Events::MultiUpdateEvent>(&listener, &Listener::OnMulti);
  }

  // The balance as a fresh start would read it from the store.
  int StoredSoftMoney() {
    // A second manager over the same store sees only what was written; a change still in memory
    // does not show here.
    SaveManager reload{Tavrix::GameSaveRecords()};
    reload.Inject(store);
    reload.Initialize();
    return reload.GetSaveData<EconomySaveData>()->SoftMoney();
  }
  // Returns the raw stored field, without the correction that the wallet's Multi() makes, so a
  // stored -2 comes back as -2.
  int StoredMulti() {
    SaveManager reload{Tavrix::GameSaveRecords()};
    reload.Inject(store);
    reload.Initialize();
    return reload.GetSaveData<EconomySaveData>()->Multi;
  }

  engine::log::Capture capture;
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  // Steps of 0.05 s: a delay of 1.45 s is 29 frames.
  engine::FixedStepDriver driver{time, 0.05, [this] { scheduler.Update(); }};
  EventManager events;
  CountingStore store;
  SaveManager save{Tavrix::GameSaveRecords()};
  EconomyManager economy;
  EconomySaveData* record = nullptr;
  Listener listener;
};

// An empty store gives the defaults. The other fixture tests count from these 70000 coins, such as
// 70000 + 250 = 70250.
TEST_F(EconomyManagerTest, FirstRunWallet) {
  EXPECT_EQ(economy.SoftMoney(), 70000);
  EXPECT_EQ(economy.Stars(), 0);
  EXPECT_EQ(economy.Multi(), 1);
}

// Reading clamps to 1..3 and writes the result back into the record in memory: a planted 7 reads
// as 3 and leaves 3 behind. The read neither saves nor announces.
TEST_F(EconomyManagerTest, MultiReadsAsOneToThreeAndKeepsTheCorrectionUnsaved) {
  const struct {
    int stored, read;
  } cases[] = {{0, 1}, {-5, 1}, {7, 3}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {INT_MIN, 1}, {INT_MAX, 3}};
  for (const auto& c : cases) {
    record->Multi = c.stored;
    EXPECT_EQ(economy.Multi(), c.read) << c.stored;
    EXPECT_EQ(record->Multi, c.read) << c.stored;
  }
  EXPECT_EQ(store.saves, 0);
  EXPECT_EQ(listener.multi, 0);
}

// The stored values follow the remainder by 4, with 0 replaced by 1: 5 gives 1, 4 gives 0 and so
// 1. The remainder keeps its sign, so -7 is stored as -3, and only the next read turns it into 1.
TEST_F(EconomyManagerTest, SettingMultiStoresTheRemainderSavesAndAnnounces) {
  const struct {
    int value, stored, read;
  } cases[] = {{4, 1, 1}, {3, 3, 3}, {-2, -2, 1}, {5, 1, 1}, {0, 1, 1}, {-4, 1, 1}, {-7, -3, 1}, {INT_MIN, 1, 1}};
  int n = 0;
  for (const auto& c : cases) {
    const int saves = store.saves;
    // Has to be read before the call. After the case -2 the store still holds -2 although Multi()
    // has put 1 in the record, so the case 5, stored as 1, writes; the case 0 after it stores 1
    // again and does not.
    const bool changed = StoredMulti() != c.stored;
    economy.SetMulti(c.value);
    ++n;
    EXPECT_EQ(record->Multi, c.stored) << c.value;
    // Saved at once; a save that changes nothing writes nothing.
    EXPECT_EQ(store.saves, saves + (changed ? 1 : 0)) << c.value;
    EXPECT_EQ(StoredMulti(), c.stored) << c.value;
    // Each call announces, including those that had nothing new to write.
    EXPECT_EQ(listener.multi, n) << c.value;
    EXPECT_EQ(economy.Multi(), c.read) << c.value;
  }

  // The bet button cycles 1 -> 2 -> 3 -> 1.
  std::vector<int> cycle;
  // From 3 the button sets 4, whose remainder is 0, and that is what brings the cycle back to 1.
  for (int i = 0; i < 4; ++i) {
    economy.SetMulti(economy.Multi() + 1);
    cycle.push_back(economy.Multi());
  }
  EXPECT_EQ(cycle, (std::vector<int>{2, 3, 1, 2}));
}

// The price may equal the balance; one coin more is refused in the next test. The listener sees 0,
// so the event goes out after the coins are taken.
TEST_F(EconomyManagerTest, SpendingTheExactBalanceLeavesZero) {
  EXPECT_TRUE(economy.TrySpendSoftMoney(70000));
  EXPECT_EQ(economy.SoftMoney(), 0);
  EXPECT_EQ(listener.soft_money_seen, (std::vector<int>{0}));
  EXPECT_EQ(store.saves, 1);
  EXPECT_EQ(StoredSoftMoney(), 0);

  EXPECT_TRUE(economy.TrySpendSoftMoney(0));  // free is always affordable
  EXPECT_EQ(store.saves, 1);                   // and changes nothing to write
}

// Both refusals leave balance, listener and store as they were. Without the check for a negative
// price, -100 would pass as affordable and raise the balance to 70100.
TEST_F(EconomyManagerTest, RefusedSpendingChangesNothing) {
  EXPECT_FALSE(economy.TrySpendSoftMoney(70001));
  EXPECT_FALSE(economy.TrySpendSoftMoney(-100));  // would credit coins
  EXPECT_TRUE(capture.Contains(Level::Error, "Cant spend negative value"));
  EXPECT_EQ(economy.SoftMoney(), 70000);
  EXPECT_TRUE(listener.soft_money_seen.empty());
  EXPECT_EQ(store.saves, 0);
}

TEST_F(EconomyManagerTest, CreditsAnnounceAndSaveEvenForZero) {
  economy.AddSoftMoney(0);
  EXPECT_EQ(listener.soft_money_seen, (std::vector<int>{70000}));
  // Nothing had been written before, so this save counts although the balance is unchanged.
  EXPECT_EQ(store.saves, 1);

  economy.AddSoftMoney(250);
  EXPECT_EQ(listener.soft_money_seen, (std::vector<int>{70000, 70250}));
  EXPECT_EQ(StoredSoftMoney(), 70250);
}

TEST_F(EconomyManagerTest, NegativeCreditIsRefusedWithAnError) {
  economy.AddSoftMoney(-1);
  economy.AddSoftMoneyForDelay(-1, 1.0f);
  // One error from each of the two ways to credit.
  EXPECT_EQ(capture.Count(Level::Error, "Cant add negative value"), 2u);
  EXPECT_EQ(economy.SoftMoney(), 70000);
  EXPECT_TRUE(listener.soft_money_seen.empty());
  EXPECT_EQ(store.saves, 0);
  // The refused delayed credit must not leave a routine waiting to announce it.
  EXPECT_EQ(scheduler.LiveCount(), 0u);
}

TEST_F(EconomyManagerTest, OverflowingCreditLeavesTheBalanceButStillAnnouncesAndSaves) {
  // Planted in the record directly, so the listener and the write count still start from zero.
  record->SetSoftMoney(INT_MAX - 10);
  // One more than fits. The whole credit is dropped; the balance is not topped up to INT_MAX.
  economy.AddSoftMoney(11);
  EXPECT_EQ(economy.SoftMoney(), INT_MAX - 10);
  EXPECT_EQ(listener.soft_money_seen.size(), 1u);
  EXPECT_EQ(store.saves, 1);
  EXPECT_TRUE(capture.Contains(Level::Error, "SoftMoney overflow"));

  economy.AddSoftMoney(INT_MAX);
  EXPECT_EQ(economy.SoftMoney(), INT_MAX - 10);

  economy.AddSoftMoney(10);  // exactly the largest balance
  EXPECT_EQ(economy.SoftMoney(), INT_MAX);
  EXPECT_EQ(StoredSoftMoney(), INT_MAX);

  // The delayed path has the same limit: at INT_MAX even one coin is dropped.
  economy.AddSoftMoneyForDelay(1, 0.5f);
  EXPECT_EQ(economy.SoftMoney(), INT_MAX);
}

TEST_F(EconomyManagerTest, DelayedCreditChangesAtOnceAndIsAnnouncedLater) {
  // Only the announcement waits. The coins are in the balance and in the store at once, so a game
  // closed during the delay keeps them.
  economy.AddSoftMoneyForDelay(100, 1.45f);
  EXPECT_EQ(economy.SoftMoney(), 70100);
  EXPECT_EQ(store.saves, 1);
  EXPECT_EQ(StoredSoftMoney(), 70100);
  EXPECT_TRUE(listener.soft_money_seen.empty());

  // 28 frames, one short of the delay; the next frame must bring the event.
  driver.RunSeconds(1.40);
  EXPECT_TRUE(listener.soft_money_seen.empty());
  driver.RunFrames(1);  // 1.45 s
  EXPECT_EQ(listener.soft_money_seen, (std::vector<int>{70100}));
  driver.RunSeconds(2.0);
  EXPECT_EQ(listener.soft_money_seen.size(), 1u);
  EXPECT_EQ(store.saves, 1);  // the announcement does not save again
}

// Each delayed credit has its own timer. The first fires at 1.0 s and already reads 70151, with
// the 50 still unannounced; the second fires at 1.5 s and repeats the same balance.
TEST_F(EconomyManagerTest, OverlappingDelayedCreditsAnnounceInTurn) {
  economy.AddSoftMoneyForDelay(100, 1.0f);
  driver.RunSeconds(0.5);
  economy.AddSoftMoney(1);  // announced at once with both credits in
  economy.AddSoftMoneyForDelay(50, 1.0f);
  EXPECT_EQ(listener.soft_money_seen, (std::vector<int>{70101}));
  driver.RunSeconds(0.5);
  EXPECT_EQ(listener.soft_money_seen, (std::vector<int>{70101, 70151}));
  driver.RunSeconds(0.5);
  EXPECT_EQ(listener.soft_money_seen, (std::vector<int>{70101, 70151, 70151}));
}

TEST_F(EconomyManagerTest, StarsHaveNoBoundsAndAnnounceTheNewTotal) {
  economy.AddStars(3);
  // Unlike coins, stars may go below zero: 3 - 5 gives -2, and that total is stored as it is.
  economy.RemoveStars(5);
  EXPECT_EQ(economy.Stars(), -2);
  EXPECT_EQ(listener.stars, (std::vector<int>{3, -2}));
  EXPECT_EQ(store.saves, 2);

  SaveManager reload{Tavrix::GameSaveRecords()};
  reload.Inject(store);
  reload.Initialize();
  EXPECT_EQ(reload.GetSaveData<EconomySaveData>()->Stars, -2);
}

// As with coins, a change that does not fit is dropped with an error, yet the unchanged total is
// still announced.
TEST_F(EconomyManagerTest, StarsBeyondTheIntRangeKeepTheTotal) {
  record->Stars = INT_MAX;
  economy.AddStars(1);
  EXPECT_EQ(economy.Stars(), INT_MAX);
  record->Stars = INT_MIN;
  economy.RemoveStars(1);
  EXPECT_EQ(economy.Stars(), INT_MIN);
  EXPECT_EQ(listener.stars, (std::vector<int>{INT_MAX, INT_MIN}));
  EXPECT_EQ(capture.Count(Level::Error, "Stars overflow"), 2u);
}

TEST(EconomyWiring, CompositionRootBindsTheWalletOverTheBoundStore) {
  test_support::GameRig rig;
  engine::MemoryKeyValueStore& store = rig.store;
  // Filled before the root starts, because the managers load their records then. Each record is a
  // JSON text inside the outer JSON, hence the escaped quotes.
  store.SetString("SaveDatas",
                  R"({"SaveDatas": {"EconomySaveData": "{\"Multi\": 2, \"Stars\": 4, \"_softMoney\": 900}"}})");
  engine::StateDump& dump = rig.dump;
  GameRoot& root = rig.StartRoot(GameSettingsInstaller{});
  engine::log::Capture& capture = rig.log;

  auto& economy = root.GetContainer().Resolve<EconomyManager>();
  EXPECT_EQ(economy.SoftMoney(), 900);
  EXPECT_TRUE(economy.TrySpendSoftMoney(400));
  // 900 - 400 = 500, searched for in the raw stored text, where the inner quotes carry a
  // backslash.
  EXPECT_NE(store.GetString("SaveDatas")->find("\\\"_softMoney\\\": 500"), std::string::npos);

  const auto order = root.Managers().Order();
  const auto position = [&](TypeKey key) { return std::find(order.begin(), order.end(), key) - order.begin(); };
  // The wallet takes its record from the save manager, which must therefore be initialised
  // earlier.
  EXPECT_LT(position(TypeKey::Of<SaveManager>()), position(TypeKey::Of<EconomyManager>()));

  // erase returns how many entries it removed, so each line below also proves that the entry
  // exists. The rest is compared as text: a further manager in the dump, or another key order,
  // fails the test.
  auto snapshot = dump.Snapshot();
  // The trusted clock's entry carries the device time; its own tests look at it.
  EXPECT_EQ(snapshot.erase("TimeManager"), 1u);
  // So do the config loader's, the tutorial's, the slot engine's, the map's,
  // the raid's, the wheel's, the rate-us prompt's and the ad manager's; their
  // own tests look at them.
  EXPECT_EQ(snapshot.erase("ConfigLoader"), 1u);
  EXPECT_EQ(snapshot.erase("WheelFortuneManager"), 1u);
  EXPECT_EQ(snapshot.erase("RateUsManager"), 1u);
  EXPECT_EQ(snapshot.erase("TutorManager"), 1u);
  EXPECT_EQ(snapshot.erase("SlotManager"), 1u);
  EXPECT_EQ(snapshot.erase("MapManager"), 1u);
  EXPECT_EQ(snapshot.erase("RaidManager"), 1u);
  EXPECT_EQ(snapshot.erase("AdManager"), 1u);
  // So are the locks' and the queue's.
  EXPECT_EQ(snapshot.erase("LockManager"), 1u);
  EXPECT_EQ(snapshot.erase("QueueManager"), 1u);
  // The sound managers' entries are looked at by their own tests.
  EXPECT_EQ(snapshot.erase("SettingManager"), 1u);
  EXPECT_EQ(snapshot.erase("SoundsManager"), 1u);
  EXPECT_EQ(snapshot.dump(),
            R"({"SaveManager":{"SaveDatas":["DateTimeSaveData","EconomySaveData","SlotSaveData","MapSaveData",)"
            R"("WheelFortuneSaveData","TutorSaveData","RaidSaveData"],)"
            R"("LocalSaveDatas":["RateUsSaveData","SettingSaveDate"]},)"
            R"("EconomyManager":{"Coins":500,"Stars":4,"Multi":2}})");
  EXPECT_EQ(capture.Count(Level::Error), 0u);
}

}  // namespace
}  // namespace Tavrix

namespace Tavrix {
namespace {

// The mended balance is a real 0, so a credit of 30 gives 30 and not 25.
TEST(EconomyStoredMends, NegativeStoredCoinsBecomeZeroAndCoinsCountAgain) {
  test_support::GameRig rig;
  rig.store.SetString("SaveDatas", R"({"SaveDatas": {"EconomySaveData": "{\"_softMoney\": -5}"}})");
  auto& economy = rig.StartRoot(GameSettingsInstaller{}).GetContainer().Resolve<EconomyManager>();
  EXPECT_EQ(economy.SoftMoney(), 0);
  EXPECT_EQ(rig.log.Count(engine::log::Level::Error, "the stored coins -5 are below 0; 0 is used"), 1u);
  economy.AddSoftMoney(30);
  EXPECT_EQ(economy.SoftMoney(), 30);
}

}  // namespace
}  // namespace Tavrix
