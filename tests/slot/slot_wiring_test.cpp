// The slot engine in the composition root: its slot in the binding order,
// the shared settings record and its state dump.

#include <gtest/gtest.h>

#include <algorithm>

#include "root/game_save_records.h"
#include "core/type_key.h"
#include "map/map_manager.h"
#include "map/map_save_data.h"
#include "slot_rig.h"

namespace slot_test {
namespace {

using Tavrix::TypeKey;

// Runs no frame between the start and the snapshot, so the dump shows the stored counters as
// loaded, before any spin or refill changes them. The stored numbers all differ, so two fields
// swapped in the dump would fail.
TEST(SlotWiring, TenthSlotAfterTheWalletSharedConfigAndStateDump) {
  SlotRig rig;
  rig.Stored([](SlotSaveData& r) {
    // 12 lies below the cap of 50 checked later, which is what turns the refill on at the start.
    r.SetEnergy(12);
    r.CurNumberDrop = 4;
    r.CurNumberDrops = {2};
    r.GlobalSpinsCount = 30;
    r.MapSpinsCount = 9;
  });
  Tavrix::GameSettingsInstaller settings = ShippedSettings();
  // One special drop is left so that the list is as long as the single stored counter {2}.
  settings.SlotConfig.SpecialDropCheats.resize(1);
  SlotManager& slot = rig.Start(std::move(settings));

  const auto order = rig.root->Managers().Order();
  const auto position = [&](TypeKey key) { return std::find(order.begin(), order.end(), key) - order.begin(); };
  // A difference of exactly 1 also fails when another manager is bound between the two.
  EXPECT_EQ(position(TypeKey::Of<SlotManager>()), position(TypeKey::Of<Tavrix::EconomyManager>()) + 1);
  // Addresses are compared here, so a copy with equal contents would fail.
  EXPECT_EQ(&rig.Config(), &rig.root->GetContainer().Resolve<SlotConfig>());
  EXPECT_EQ(&slot.GetSlots(), &rig.Config().Slots) << "the engine reads the shared record";
  auto& energyHolder = rig.root->GetContainer().Resolve<Tavrix::Ad::IEnergyReceiver>();
  // The cast gives the address of the interface part, which may differ from the address of the
  // whole object.
  EXPECT_EQ(&energyHolder, static_cast<Tavrix::Ad::IEnergyReceiver*>(&slot)) << "rewarded ads pay spins here";

  const auto state = rig.dump.Snapshot()["SlotManager"];
  EXPECT_EQ(state["Energy"], 12);
  EXPECT_EQ(state["MaxCountEnergy"], 50);
  EXPECT_EQ(state["IsNeedUpdate"], true) << "below the cap with a valid clock";
  EXPECT_EQ(state["StartUpdateEnergy"], rig.Clock().GetDateTime().ToIsoString());
  // The countdown has only just begun, so the whole period of 3600 seconds is left.
  EXPECT_NEAR(state["SecondsToRefill"].get<double>(), 3600, 0.001);
  EXPECT_EQ(state["CurNumberDrop"], 4);
  EXPECT_EQ(state["CurNumberDrops"], nlohmann::ordered_json::array({2}));
  EXPECT_EQ(state["GlobalSpinsCount"], 30);
  EXPECT_EQ(state["MapSpinsCount"], 9);
  EXPECT_EQ(state["IsAttackActive"], false);
  ASSERT_EQ(state["Prizes"].size(), rig.Config().Prizes.size());
  // Compared as text, so the order of the keys counts as well as their values.
  EXPECT_EQ(state["Prizes"][0].dump(),
            R"({"TypeSlot":"LittleCoin","CountSlots":1,"TypePrize":"Coin","Rewards":[1000,1600,2500,4000,6000,9000]})");
  EXPECT_EQ(rig.capture.Count(engine::log::Level::Error), 0u);
}

TEST(SlotWiring, TheMapManagerGivesTheMapIndexAndKeepsTheShields) {
  SlotRig rig;
  {
    // A separate save manager writes the village into the same store and is gone before the game
    // starts and reads it.
    Tavrix::SaveManager earlier{Tavrix::GameSaveRecords()};
    earlier.Inject(rig.store, &rig.clock);
    earlier.Initialize();
    auto& village = *earlier.GetSaveData<Tavrix::MapSaveData>();
    village.CurrentMap = 2;
    village.CountShield = 2;
    earlier.ForceSave();
  }
  Tavrix::GameSettingsInstaller settings = ShippedSettings();
  settings.SlotConfig.DropCheat = {{TypeSlot::Protect}, 1};  // every spin: three shields
  SlotManager& slot = rig.Start(std::move(settings), false);
  auto& map = rig.root->GetContainer().Resolve<Tavrix::MapManager>();

  ASSERT_EQ(slot.TryGenerate().size(), 3u);
  // Two stored shields leave room for one more: the count goes from 2 to 3 and the prize carries 0
  // energy.
  EXPECT_EQ(slot.TryGetPrize(), (Prize{TypePrize::Protect, 0}));
  EXPECT_EQ(map.GetCountShields(), 3);
  // Read after the first spin is paid, so only the second spin's cost of 1 and its refund of 1 lie
  // between the two readings.
  const int energy = slot.GetEnergy();
  ASSERT_EQ(slot.TryGenerate().size(), 3u);
  EXPECT_EQ(slot.TryGetPrize(), (Prize{TypePrize::Protect, 1})) << "the fourth shield becomes energy";
  EXPECT_EQ(map.GetCountShields(), 3);
  EXPECT_EQ(slot.GetEnergy(), energy) << "the spin cost one, the shield gave it back";

  // Three big coins on the third map pay its amount.
  rig.Config().DropCheat = {{TypeSlot::BigCoin}, 1};
  ASSERT_EQ(slot.TryGenerate().size(), 3u);
  const auto& bigCoins = rig.Config().Prizes[5];
  // Guards the fixed index 5: if the shipped rows are reordered, the test stops here instead of
  // comparing another row's reward.
  ASSERT_EQ(bigCoins.TypeSlot, TypeSlot::BigCoin);
  ASSERT_EQ(bigCoins.CountSlots, 3);
  // CurrentMap counts from 0, so the stored 2 picks the third amount.
  EXPECT_EQ(slot.TryGetPrize(), (Prize{TypePrize::Coin, bigCoins.Rewards[2]}));
  EXPECT_EQ(slot.GetSlotMachineVisual(), rig.Config().SlotLevelsMap[2]);
}

}  // namespace
}  // namespace slot_test
