// The wheel of fortune in the real program: a swipe up to the wheel, a spin
// that holds the screen for its three seconds, the prize, the countdown and
// the badge, read back through the state dump.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/scripted_rig.h"

namespace {

using nlohmann::json;

TEST(WheelRun, ASpinHoldsTheWheelScreenThenPaysAndCountsDown) {
  test_support::ScriptedGame game;
  ASSERT_TRUE(game.SkipIntro());

  // A finger moving down the screen goes up the column, to the wheel; one
  // moving up goes back down to the slot machine.
  const std::string script = "wait 1\ndrag 540 700 540 1500 0.3\nwait 1.2\ndump " + game.At("rest.json") +
                             "\ntap-node wheel_start_button\nwait 0.2\ndump " + game.At("spin.json") +
                             "\ntap 540 1520\ndrag 540 1500 540 700 0.3\nwait 0.5\ndump " + game.At("refused.json") +
                             "\nwait 5.3\ndump " + game.At("paid.json") + "\nquit\n";
  const auto result = game.Run(script);
  ASSERT_EQ(result.exit_code, 0) << result.output;

  const json rest = game.Dump("rest");
  EXPECT_EQ(rest["ScrollArea"]["Screen"], "Fortune");
  EXPECT_EQ(rest["WheelFortuneMachine"]["StartButtonShown"], true);
  EXPECT_EQ(rest["WheelFortuneMachine"]["BadgeShown"], true);
  const int before = rest["EconomyManager"]["Coins"];

  const json spin = game.Dump("spin");
  EXPECT_TRUE(spin["LockManager"]["Held"].contains("Tavrix::WheelFortune::WheelFortuneLook"));
  EXPECT_EQ(spin["WheelFortuneMachine"]["Spinning"], true);
  const std::string prize = spin["WheelFortuneMachine"]["PrizeText"];

  const json refused = game.Dump("refused");
  EXPECT_EQ(refused["ScrollArea"]["Screen"], "Fortune") << "no leaving the wheel while it turns";
  EXPECT_EQ(refused["WheelFortuneMachine"]["PrizeText"], prize) << "a second tap changes nothing";
  // The prize is paid (and saved) with the spin, and shown when the wheel stops.
  EXPECT_EQ(refused["EconomyManager"]["Coins"].get<int>(), before + std::stoi(prize));
  EXPECT_EQ(refused["HeaderCoins"]["Coins"], before) << "the header counts the prize only at the stop";

  const json paid = game.Dump("paid");
  EXPECT_TRUE(paid["LockManager"]["Held"].empty());
  EXPECT_EQ(paid["EconomyManager"]["Coins"].get<int>(), before + std::stoi(prize));
  EXPECT_EQ(paid["HeaderCoins"]["Coins"].get<int>(), before + std::stoi(prize));
  const std::string timer = paid["WheelFortuneMachine"]["TimerText"];
  EXPECT_EQ(timer.rfind("Free spin in 03:59:5", 0), 0u) << timer;
  EXPECT_EQ(paid["WheelFortuneMachine"]["TimerShown"], true);
  EXPECT_EQ(paid["WheelFortuneMachine"]["StartButtonShown"], false);
  EXPECT_EQ(paid["WheelFortuneMachine"]["BadgeShown"], false);
}

}  // namespace
