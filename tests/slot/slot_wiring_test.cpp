// The slot engine in the composition root: its slot in the binding order,
// the shared settings record and its state dump.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/type_key.h"
#include "slot_rig.h"

namespace slot_test {
namespace {

using Tavrix::TypeKey;

TEST(SlotWiring, TenthSlotAfterTheWalletSharedConfigAndStateDump) {
  SlotRig rig;
  rig.Stored([](SlotSaveData& r) {
    r.SetEnergy(12);
    r.CurNumberDrop = 4;
    r.CurNumberDrops = {2};
    r.GlobalSpinsCount = 30;
    r.MapSpinsCount = 9;
  });
  Tavrix::GameSettingsInstaller settings = ShippedSettings();
  settings.SlotConfig.SpecialDropCheats.resize(1);
  SlotManager& slot = rig.Start(std::move(settings));

  const auto order = rig.root->Managers().Order();
  const auto position = [&](TypeKey key) { return std::find(order.begin(), order.end(), key) - order.begin(); };
  EXPECT_EQ(position(TypeKey::Of<SlotManager>()), position(TypeKey::Of<Tavrix::EconomyManager>()) + 1);
  EXPECT_EQ(&rig.Config(), &rig.root->GetContainer().Resolve<SlotConfig>());
  EXPECT_EQ(&slot.GetSlots(), &rig.Config().Slots) << "the engine reads the shared record";

  const auto state = rig.dump.Snapshot()["SlotManager"];
  EXPECT_EQ(state["Energy"], 12);
  EXPECT_EQ(state["MaxCountEnergy"], 50);
  EXPECT_EQ(state["IsNeedUpdate"], true) << "below the cap with a valid clock";
  EXPECT_EQ(state["StartUpdateEnergy"], rig.Clock().GetDateTime().ToIsoString());
  EXPECT_NEAR(state["SecondsToRefill"].get<double>(), 3600, 0.001);
  EXPECT_EQ(state["CurNumberDrop"], 4);
  EXPECT_EQ(state["CurNumberDrops"], nlohmann::ordered_json::array({2}));
  EXPECT_EQ(state["GlobalSpinsCount"], 30);
  EXPECT_EQ(state["MapSpinsCount"], 9);
  EXPECT_EQ(state["IsAttackActive"], false);
  ASSERT_EQ(state["Prizes"].size(), rig.Config().Prizes.size());
  EXPECT_EQ(state["Prizes"][0].dump(),
            R"({"TypeSlot":"LittleCoin","CountSlots":1,"TypePrize":"Coin","Rewards":[1000,1600,2500,4000,6000,9000]})");
  EXPECT_EQ(rig.capture.Count(engine::log::Level::Error), 0u);
}

}  // namespace
}  // namespace slot_test
