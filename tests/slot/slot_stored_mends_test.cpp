// Stored values a damaged save or an earlier run with a wrong device clock
// may leave, mended when the game starts; a prize paid once per spin.

#include <gtest/gtest.h>

#include <vector>

#include "slot_rig.h"

namespace slot_test {
namespace {

using engine::DateTime;
using engine::log::Level;

// Feeds the engine saved values that normal play should not leave, then checks both the repair at
// start and that play goes on correctly afterwards. Each case writes the store or record first,
// starts the rig, and runs virtual time or spins. Log counts matter as much as values, since a
// mend is reported once. The refill period is one hour, given here in seconds, and each period
// adds 5 energy.
constexpr double kHour = 3600;

TEST(SlotStoredMends, NegativeStoredEnergyBecomesZeroAndRefillsAgain) {
  SlotRig rig;
  rig.store.SetString("SaveDatas",
                      R"({"SaveDatas": {"SlotSaveData": "{\"_energy\": -100, \"GlobalSpinsCount\": 3}"}})");
  SlotManager& slot = rig.Start();
  EXPECT_EQ(slot.GetEnergy(), 0);
  EXPECT_EQ(rig.capture.Count(Level::Error, "the stored energy -100 is below 0; 0 is used"), 1u);
  // Two seconds beyond the period leave room for the one-second steps. The result must be 0 + 5;
  // adding to the raw value would give -95.
  rig.Run(kHour + 2, 1.0);
  EXPECT_EQ(slot.GetEnergy(), 5) << "the refill adds to the mended count";
}

TEST(SlotStoredMends, ARefillStartInTheFutureStartsNow) {
  SlotRig rig;
  const DateTime now = rig.clock.UtcNow();
  rig.Stored([&](SlotSaveData& r) {
    r.SetEnergy(10);
    r.IsNeedUpdate = true;
    // Thirty days ahead: taken as it stands, this start would hold back the first refill for a
    // month and show a countdown of that length.
    r.StartUpdateEnergy = now.AddSeconds(30 * 24 * kHour);
    r.GlobalSpinsCount = 1;
  });
  SlotManager& slot = rig.Start();
  rig.Frames(1);
  EXPECT_EQ(rig.capture.Count(Level::Warning, "lies ahead of now"), 1u);
  ASSERT_FALSE(rig.listener.times.empty());
  EXPECT_LE(rig.listener.times.back(), kHour) << "the countdown never shows more than the period";
  rig.Run(kHour + 2, 1.0);
  EXPECT_EQ(slot.GetEnergy(), 15) << "one period after the start";
  EXPECT_EQ(rig.capture.Count(Level::Warning, "lies ahead of now"), 1u) << "logged once";
}

TEST(SlotStoredMends, ASpinsPrizeIsPaidOnce) {
  SlotRig rig;
  SlotManager& slot = rig.Start();
  const std::vector<int> coins = {At(TypeSlot::BigCoin), At(TypeSlot::BigCoin), At(TypeSlot::BigCoin)};
  ASSERT_EQ(rig.SpinTo(coins).size(), 3u);
  slot.TryGetPrize();
  ASSERT_EQ(rig.listener.prizes.size(), 1u);
  // The second call gets a default Prize and an error instead of a payout; only a new spin makes a
  // prize payable again.
  const Prize again = slot.TryGetPrize();
  EXPECT_EQ(again.Count, 0);
  EXPECT_EQ(again.TypePrize, Prize{}.TypePrize);
  EXPECT_EQ(rig.listener.prizes.size(), 1u) << "nothing announced or paid again";
  EXPECT_EQ(rig.capture.Count(Level::Error, "the prize of this spin is paid already"), 1u);
  // The next spin pays again.
  ASSERT_EQ(rig.SpinTo(coins).size(), 3u);
  slot.TryGetPrize();
  EXPECT_EQ(rig.listener.prizes.size(), 2u);
}

// A damaged owed prize: the negative amount is mended to 0 at start-up and
// the rest is paid once the screens have started.
TEST(SlotStoredMends, AnOwedPrizeWithANegativeAmountPaysOnlyTheRest) {
  SlotRig rig;
  rig.Stored([](SlotSaveData& r) {
    r.SetEnergy(10);
    r.GlobalSpinsCount = 1;
    r.UnpaidPrize = {TypePrize::Energy, 3, -5000, 3};
  });
  SlotManager& slot = rig.Start();
  const int coins = rig.Economy().SoftMoney();
  rig.Frames(SlotManager::OWED_PRIZE_FRAMES + 1);
  EXPECT_EQ(rig.capture.Count(Level::Error, "the stored UnpaidPrize.Coins -5000 is below 0; 0 is used"), 1u);
  EXPECT_EQ(rig.Economy().SoftMoney(), coins);
  EXPECT_EQ(slot.GetEnergy(), 13);
  EXPECT_EQ(slot.DumpState()["UnpaidPrize"]["TypePrize"], "None");
}

}  // namespace
}  // namespace slot_test
