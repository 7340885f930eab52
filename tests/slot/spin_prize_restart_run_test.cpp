// A spin's prize in the real program is decided with its draw and saved with
// it: a game stopped while the reels turn pays the prize (a shield, coins with
// energy) or offers it (an attack) at the next start, once.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/scripted_rig.h"

namespace {

using nlohmann::json;

class SpinPrizeRestartRun : public ::testing::Test {
 protected:
  // The special drops fire on the spin after their counters reach 45
  // (attack), 60 (raid) and 70 (shield).
  void SeedDrops(json counters) {
    ASSERT_TRUE(game.SkipIntro());
    ASSERT_TRUE(game.EditSave("SlotSaveData", [&](json& r) { r["CurNumberDrops"] = counters; }));
  }
  // Taps spin and stops the game a second later, the reels still turning.
  json SpinAndStop() {
    const auto result = game.Run("frames 5\ntap-node spin_button\nwait 1\ndump " + game.At("turning.json") + "\nquit\n");
    EXPECT_EQ(result.exit_code, 0) << result.output;
    return game.Dump("turning");
  }
  test_support::ScriptedGame game;
};

TEST_F(SpinPrizeRestartRun, AShieldWonBeforeTheGameStoppedIsPaidAtTheNextStartOnce) {
  SeedDrops(json::array({0, 0, 70}));
  const json turning = SpinAndStop();
  ASSERT_EQ(turning["SlotMachine"]["IsWork"], true);
  EXPECT_EQ(turning["SlotManager"]["UnpaidPrize"]["TypePrize"], "Protect") << "saved with the draw";
  const int shields = turning["MapManager"]["Shields"];

  auto result = game.Run("frames 10\ndump " + game.At("restarted.json") + "\nquit\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const json restarted = game.Dump("restarted");
  EXPECT_EQ(restarted["MapManager"]["Shields"], shields + 1);
  EXPECT_EQ(restarted["SlotManager"]["UnpaidPrize"]["TypePrize"], "None");
  EXPECT_NE(result.output.find("before the last spin's prize (Protect 0; 0 coins, 0 energy) was paid; it is paid now"),
            std::string::npos)
      << result.output;

  result = game.Run("frames 10\ndump " + game.At("again.json") + "\nquit\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_EQ(game.Dump("again")["MapManager"]["Shields"], shields + 1) << "paid once";
}

TEST_F(SpinPrizeRestartRun, AnAttackWonBeforeTheGameStoppedOpensAtTheNextStart) {
  SeedDrops(json::array({45, 0, 0}));
  EXPECT_EQ(SpinAndStop()["SlotManager"]["UnpaidPrize"]["TypePrize"], "Attack");
  const auto result = game.Run("wait 3\ndump " + game.At("offered.json") + "\nquit\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const json offered = game.Dump("offered");
  EXPECT_EQ(offered["RaidAttackSceneHelper"]["RivalOpen"], true);
  EXPECT_EQ(offered["SlotManager"]["IsAttackActive"], true);
  EXPECT_EQ(offered["SlotManager"]["UnpaidPrize"]["TypePrize"], "None");
}

// A spin whose coin row pays and whose energy row then ends the walk owes
// both: the assets here add a coin row for three energy symbols ahead of the
// energy row, and the guaranteed drop gives three energy symbols.
TEST_F(SpinPrizeRestartRun, CoinsAndEnergyOfOneSpinArePaidTogetherAtTheNextStartOnce) {
  game.EditSettings([](json& settings) {
    json& slot = settings["SlotConfig"];
    json& prizes = slot["Prizes"];
    const json coinRow = {{"TypeSlot", 3}, {"CountSlots", 3}, {"TypePrize", 1}, {"Rewards", {7000}}};
    for (auto row = prizes.begin(); row != prizes.end(); ++row) {
      if ((*row)["TypeSlot"] == 3 && (*row)["CountSlots"] == 3) {
        prizes.insert(row, coinRow);
        break;
      }
    }
    slot["DropCheat"]["SlotsDrop"] = {3};
  });
  ASSERT_TRUE(game.SkipIntro());
  ASSERT_TRUE(game.EditSave("SlotSaveData", [](json& r) { r["CurNumberDrop"] = 24; }));

  const json turning = SpinAndStop();
  ASSERT_EQ(turning["SlotMachine"]["IsWork"], true);
  const json& owed = turning["SlotManager"]["UnpaidPrize"];
  EXPECT_EQ(owed["TypePrize"], "Energy");
  EXPECT_EQ(owed["Coins"], 7000);
  EXPECT_EQ(owed["Energy"], 15);
  const int coins = turning["EconomyManager"]["Coins"];
  const int energy = turning["SlotManager"]["Energy"];

  auto result = game.Run("frames 10\ndump " + game.At("restarted.json") + "\nquit\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const json restarted = game.Dump("restarted");
  EXPECT_EQ(restarted["EconomyManager"]["Coins"], coins + 7000);
  EXPECT_EQ(restarted["SlotManager"]["Energy"], energy + 15);
  EXPECT_EQ(restarted["SlotManager"]["UnpaidPrize"]["TypePrize"], "None");
  EXPECT_EQ(restarted["SlotManager"]["UnpaidPrize"]["Coins"], 0);

  result = game.Run("frames 10\ndump " + game.At("again.json") + "\nquit\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const json again = game.Dump("again");
  EXPECT_EQ(again["EconomyManager"]["Coins"], coins + 7000) << "paid once";
  EXPECT_EQ(again["SlotManager"]["Energy"], energy + 15) << "paid once";
}

// A spin that ends normally owes nothing afterwards.
TEST_F(SpinPrizeRestartRun, ASpinPlayedToItsEndOwesNothing) {
  SeedDrops(json::array({0, 0, 70}));
  auto result = game.Run("frames 5\ntap-node spin_button\nwait 4\ndump " + game.At("done.json") + "\nquit\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const json done = game.Dump("done");
  EXPECT_EQ(done["SlotManager"]["UnpaidPrize"]["TypePrize"], "None");
  const int shields = done["MapManager"]["Shields"];
  result = game.Run("frames 10\ndump " + game.At("restarted.json") + "\nquit\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_EQ(game.Dump("restarted")["MapManager"]["Shields"], shields);
}

}  // namespace
