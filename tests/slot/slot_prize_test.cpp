// Prizes: shields, attacks and raids from the first reel; the sorted walk of
// the prize table with several coin rows paying in one spin; amounts per map
// and bet; short and empty reward lists; the online sheet's rows; the
// machine's look per map.

#include <gtest/gtest.h>

#include <ostream>

#include "slot_rig.h"

namespace slot_test {
namespace {

using engine::log::Level;
using Tavrix::Config::SlotOnlineData;
using TS = TypeSlot;

// Rewards holds one amount per map index, so {10, 20, 30} pays 10 on map 0 and 30 on map 2.
PrizeSlot Row(TS symbol, int count, TypePrize kind, std::vector<int32_t> rewards) {
  PrizeSlot row;
  row.TypeSlot = symbol;
  row.CountSlots = count;
  row.TypePrize = kind;
  row.Rewards = std::move(rewards);
  return row;
}

// Keeps the one-of-each strip of PlainConfig, so At() still gives the reel indexes. The order of
// the rows matters outside the walk too: the sheet test replaces the row at index 1, LittleCoin
// x2, and expects new rows after the last one.
SlotConfig PrizeConfig() {
  SlotConfig config = PlainConfig();
  // Out of count order on purpose: the walk sorts them.
  config.Prizes = {Row(TS::Energy, 3, TypePrize::Energy, {10, 20, 30}),
                   Row(TS::LittleCoin, 2, TypePrize::Coin, {500, 1000, 1500}),
                   Row(TS::LittleCoin, 1, TypePrize::Coin, {100, 200, 300}),
                   Row(TS::Energy, 2, TypePrize::Energy, {2, 3, 4}),
                   Row(TS::BigCoin, 1, TypePrize::Coin, {300, 600, 900}),
                   Row(TS::Protect, 2, TypePrize::Coin, {50, 60, 70})};
  return config;
}

// The cases fill this struct by position, so a field added or moved here shifts the values in
// every case.
struct PrizeCase {
  const char* name;
  std::vector<TS> reels;
  int multi;
  int mapIndex;
  // Shields held before the prize; FakeMap keeps at most 3.
  int shields;
  // What TryGetPrize returns. Count is the summed coins for Coin, the amount added for Energy, and
  // for Protect only the shields that did not fit.
  Prize expected;
  int coins;   // paid by the prize
  int energy;  // added by the prize
  int shieldsAfter;
  int numberCoinForAnim;  // -1: not checked
  // False after attacks and raids, which block the next spin; the other prizes leave the machine
  // free.
  bool machineFree;       // a spin is possible afterwards
};

// Test names show the case, not its raw bytes (which hold addresses).
void PrintTo(const PrizeCase& c, std::ostream* os) { *os << c.name; }

class SlotPrizeWalk : public ::testing::TestWithParam<PrizeCase> {};

// The bet is set after Start, because the economy manager is resolved from the container that
// Start installs. The map fields can be set before it, since the rig owns the fake map and passes
// the engine its address.
TEST_P(SlotPrizeWalk, ResolvesAndPays) {
  const PrizeCase& c = GetParam();
  SlotRig rig;
  rig.map.mapIndex = c.mapIndex;
  rig.map.shields = c.shields;
  SlotManager& slot = rig.Start(PrizeConfig());
  rig.Economy().SetMulti(c.multi);
  std::vector<int> reels;
  for (TS symbol : c.reels) reels.push_back(At(symbol));
  // A refused spin returns no reels, so the case stops here instead of checking a prize that was
  // never drawn.
  ASSERT_EQ(rig.SpinTo(reels), reels);
  // Both balances are read after the spin, so the energy it cost stays out of the differences
  // below and only the prize is measured.
  const int coins = rig.Economy().SoftMoney();
  const int energy = slot.GetEnergy();

  // This one call finds the prize, pays it and announces it, so it must run exactly once per spin
  // here.
  const Prize prize = slot.TryGetPrize();
  EXPECT_EQ(prize.TypePrize, c.expected.TypePrize);
  EXPECT_EQ(prize.Count, c.expected.Count);
  EXPECT_EQ(rig.Economy().SoftMoney() - coins, c.coins);
  EXPECT_EQ(slot.GetEnergy() - energy, c.energy);
  EXPECT_EQ(rig.map.shields, c.shieldsAfter);
  if (c.numberCoinForAnim >= 0) {
    EXPECT_EQ(slot.NumberCoinForAnim(), c.numberCoinForAnim);
  }
  EXPECT_EQ(slot.IsPossibleWork(), c.machineFree);
  // One event is expected even when nothing matches: that case announces a None prize. The assert
  // also guards the index on the next line.
  ASSERT_EQ(rig.listener.prizes.size(), 1u);
  EXPECT_EQ(rig.listener.prizes[0], prize);
  EXPECT_EQ(rig.capture.Count(Level::Error), 0u);
}

// Rows match an exact count. Two little coins and a big one on map 0 pay 500 + 300 = 800, without
// the 100 of LittleCoin x1, and bet 2 makes it 1600. Map 2 pays 300 + 900 = 1200 for one of each.
// In the coins-then-energy case the lower count goes first: LittleCoin x1 pays 100, then Energy x2
// adds 2 and ends the walk, so the returned prize names only the energy. With 3 shields held, one
// more does not fit and comes back as 1 energy.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotPrizeWalk,
    ::testing::Values(
        PrizeCase{"TwoCoinRowsPayTheirSum",
                  {TS::LittleCoin, TS::LittleCoin, TS::BigCoin},
                  1,
                  0,
                  0,
                  {TypePrize::Coin, 800},
                  800,
                  0,
                  0,
                  2,
                  true},
        PrizeCase{"TheBetMultipliesEveryRow",
                  {TS::LittleCoin, TS::BigCoin, TS::LittleCoin},
                  2,
                  0,
                  0,
                  {TypePrize::Coin, 1600},
                  1600,
                  0,
                  0,
                  2,
                  true},
        PrizeCase{"TheMapSelectsTheAmount",
                  {TS::BigCoin, TS::Energy, TS::LittleCoin},
                  1,
                  2,
                  0,
                  {TypePrize::Coin, 1200},
                  1200,
                  0,
                  0,
                  1,
                  true},
        PrizeCase{"TwoShieldsOffTheFirstReelUseTheTable",
                  {TS::Energy, TS::Protect, TS::Protect},
                  1,
                  0,
                  0,
                  {TypePrize::Coin, 50},
                  50,
                  0,
                  0,
                  2,
                  true},
        PrizeCase{"CoinsThenEnergyStopsTheWalk",
                  {TS::Energy, TS::LittleCoin, TS::Energy},
                  1,
                  0,
                  0,
                  {TypePrize::Energy, 2},
                  100,
                  2,
                  0,
                  2,
                  true},
        PrizeCase{"EnergyIsNotCapped",
                  {TS::Energy, TS::Energy, TS::Energy},
                  3,
                  0,
                  0,
                  {TypePrize::Energy, 30},
                  0,
                  30,
                  0,
                  3,
                  true},
        PrizeCase{"AShieldThatFits",
                  {TS::Protect, TS::Protect, TS::Protect},
                  1,
                  0,
                  1,
                  {TypePrize::Protect, 0},
                  0,
                  0,
                  2,
                  -1,
                  true},
        PrizeCase{"AShieldOverTheCapBecomesEnergy",
                  {TS::Protect, TS::Protect, TS::Protect},
                  1,
                  0,
                  3,
                  {TypePrize::Protect, 1},
                  0,
                  1,
                  3,
                  -1,
                  true},
        PrizeCase{
            "ThreeAttacks", {TS::Attack, TS::Attack, TS::Attack}, 2, 0, 0, {TypePrize::Attack, 0}, 0, 0, 0, -1, false},
        PrizeCase{"ThreeRaids", {TS::Raid, TS::Raid, TS::Raid}, 1, 0, 0, {TypePrize::Raid, 0}, 0, 0, 0, -1, false},
        PrizeCase{
            "NothingMatches", {TS::Attack, TS::Raid, TS::Energy}, 1, 0, 0, {TypePrize::None, 0}, 0, 0, 0, -1, true}),
    [](const auto& test) { return std::string(test.param.name); });

// Map 7 is past the three rewards of each row, so both matching rows fall back to their last
// amount: 1500 + 900 = 2400.
TEST(SlotPrizes, AMapBeyondTheRewardsPaysTheLastEntryWithOneWarningPerRow) {
  SlotRig rig;
  rig.map.mapIndex = 7;
  SlotManager& slot = rig.Start(PrizeConfig());
  // The second spin hits the same two rows again, which shows that the payout repeats while the
  // warning does not.
  for (int spin = 0; spin < 2; ++spin) {
    rig.SpinTo({At(TS::LittleCoin), At(TS::LittleCoin), At(TS::BigCoin)});
    EXPECT_EQ(slot.TryGetPrize(), (Prize{TypePrize::Coin, 1500 + 900}));
  }
  EXPECT_EQ(rig.capture.Count(Level::Warning, "none for map 7"), 2u) << "one per row, not per spin";
  EXPECT_EQ(rig.capture.Count(Level::Warning, "LittleCoin x2 (Coin) has 3 rewards"), 1u);
}

// The reels Big, Little, Big match the empty BigCoin x2 row and LittleCoin x1, so the spin still
// pays 100. Three big coins match only the empty x3 row, so the result is None.
TEST(SlotPrizes, ARowWithoutRewardsPaysNothingAndTheOthersStillPay) {
  SlotRig rig;
  SlotConfig config = PrizeConfig();
  config.Prizes.push_back(Row(TS::BigCoin, 2, TypePrize::Coin, {}));
  config.Prizes.push_back(Row(TS::BigCoin, 3, TypePrize::Energy, {}));
  SlotManager& slot = rig.Start(config);
  for (int spin = 0; spin < 2; ++spin) {
    rig.SpinTo({At(TS::BigCoin), At(TS::LittleCoin), At(TS::BigCoin)});
    EXPECT_EQ(slot.TryGetPrize(), (Prize{TypePrize::Coin, 100}));
  }
  rig.SpinTo({At(TS::BigCoin), At(TS::BigCoin), At(TS::BigCoin)});
  EXPECT_EQ(slot.TryGetPrize(), (Prize{TypePrize::None, 0}));
  // The x2 row was hit by two spins but is reported once.
  EXPECT_EQ(rig.capture.Count(Level::Error, "BigCoin x2 (Coin) has no rewards"), 1u);
  EXPECT_EQ(rig.capture.Count(Level::Error, "BigCoin x3 (Energy) has no rewards"), 1u);
}

// Unlike a spin that matches nothing, which announces a None prize, a refused spin sends no prize
// event at all. Here the raid start sent before the spin is what makes TryGenerate return no
// reels.
TEST(SlotPrizes, ARefusedSpinHasNoPrizeAndNoEvent) {
  SlotRig rig;
  SlotManager& slot = rig.Start(PrizeConfig());
  rig.Events().Send(Tavrix::Events::StartRaidEvent{});
  EXPECT_TRUE(slot.TryGenerate().empty());
  EXPECT_EQ(slot.TryGetPrize(), Prize{});
  EXPECT_TRUE(rig.listener.prizes.empty());
}

// Rewards is optional so that a row with no reward list can be told apart from one that has a
// list.
SlotOnlineData Online(int id, TS symbol, int count, TypePrize kind, std::optional<std::vector<int32_t>> rewards) {
  SlotOnlineData data;
  data.Id = id;
  data.TypeSlot = symbol;
  data.CountSlots = count;
  data.TypePrize = kind;
  data.Rewards = std::move(rewards);
  return data;
}

TEST(SlotOnlinePrizes, SheetRowsReplaceTheirCombinationOrJoinTheTable) {
  SlotRig rig;
  SlotManager& slot = rig.Start(PrizeConfig());
  // A copy, not a reference: the load events below change the live table, and the comparison needs
  // the rows as they were.
  const std::vector<PrizeSlot> builtIn = rig.Config().Prizes;
  auto& events = rig.Events();

  // Success keeps its default here. The row itself is valid and would change LittleCoin x2, so
  // only the missing success can keep the table as it was.
  Tavrix::Events::SlotConfigsLoadedEvent failed;
  failed.SlotOnlineConfig.SlotOnlineDatas = {Online(1, TS::LittleCoin, 2, TypePrize::Coin, {{1}})};
  events.Send(failed);
  EXPECT_EQ(rig.Config().Prizes, builtIn) << "a failed load changes nothing";

  Tavrix::Events::SlotConfigsLoadedEvent loaded;
  loaded.Success = true;
  loaded.SlotOnlineConfig.SlotOnlineDatas = {
      Online(1, TS::LittleCoin, 2, TypePrize::Coin, {{700, 800, 900}}),  // replaces row 1
      Online(2, TS::BigCoin, 3, TypePrize::Coin, {{9000}}),              // new
      Online(3, TS::LittleCoin, 1, TypePrize::Energy, {{1}}),            // new: another prize kind
      Online(4, TS::BigCoin, 1, TypePrize::Coin, std::nullopt),          // no rewards: ignored
      Online(5, TS::Energy, 2, TypePrize::Energy, {{4, -1}}),            // negative: ignored
  };
  events.Send(loaded);
  // A sheet row replaces a built-in one only when symbol, count and prize kind all agree, and it
  // keeps that row's place. Others go to the end in sheet order, so LittleCoin x1 for Energy
  // stands beside LittleCoin x1 for Coin. The ignored rows 4 and 5 leave their built-in
  // counterparts with the old rewards.
  std::vector<PrizeSlot> expected = builtIn;
  expected[1].Rewards = {700, 800, 900};
  expected.push_back(Row(TS::BigCoin, 3, TypePrize::Coin, {9000}));
  expected.push_back(Row(TS::LittleCoin, 1, TypePrize::Energy, {1}));
  EXPECT_EQ(rig.Config().Prizes, expected);
  EXPECT_EQ(rig.capture.Count(Level::Error, "Slots sheet row 4"), 1u);
  EXPECT_EQ(rig.capture.Count(Level::Error, "Slots sheet row 5"), 1u);

  // The new table pays: three big coins, the sheet's amount.
  rig.SpinTo({At(TS::BigCoin), At(TS::BigCoin), At(TS::BigCoin)});
  EXPECT_EQ(slot.TryGetPrize(), (Prize{TypePrize::Coin, 9000}));
  // Six built-in rows plus two new ones make 8.
  EXPECT_EQ(rig.dump.Snapshot()["SlotManager"]["Prizes"].size(), expected.size());
}

// The look is worked out on each call from the current map index, so the test can move the map
// without a restart. An index past the list falls back to the first look, whereas rewards fall
// back to the last entry.
TEST(SlotLooks, OneLookPerMapTheFirstBeyondTheListAndAnErrorWithoutAny) {
  SlotRig rig;
  SlotManager& slot = rig.Start();
  EXPECT_EQ(slot.GetSlotMachineVisual(), "Look0");
  rig.map.mapIndex = 1;
  EXPECT_EQ(slot.GetSlotMachineVisual(), "Look1");
  rig.map.mapIndex = 5;
  EXPECT_EQ(slot.GetSlotMachineVisual(), "Look0");
  // Config() returns a reference to the settings the running engine reads, so the emptied list
  // takes effect on the next call.
  rig.Config().SlotLevelsMap.clear();
  EXPECT_EQ(slot.GetSlotMachineVisual(), std::nullopt);
  EXPECT_EQ(rig.capture.Count(Level::ErrorWithStack,
                              "Config for Slot isn't validation!!! List SlotMachineVisual isn't find!!!"),
            1u);
}

}  // namespace
}  // namespace slot_test
