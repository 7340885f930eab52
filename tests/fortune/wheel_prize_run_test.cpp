// The wheel's prize in the real program: decided, paid and saved when the
// wheel starts (a game stopped mid-turn keeps it, and a restart gives no
// second draw), announced when the wheel stops; and the wheel's lock is taken
// by the tap itself, so a tap on the way back in the same frame stays on the
// wheel.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/scripted_rig.h"

namespace {

using nlohmann::json;

constexpr const char* TO_WHEEL = "wait 1\ndrag 540 700 540 1500 0.3\nwait 1.2\n";

int Coins(const json& dump) { return dump["EconomyManager"]["Coins"].get<int>(); }

TEST(WheelPrizeRun, AGameStoppedMidTurnKeepsThePrizeAndDrawsNoOther) {
  test_support::ScriptedGame game;
  ASSERT_TRUE(game.SkipIntro());
  auto result = game.Run(std::string(TO_WHEEL) + "dump " + game.At("rest.json") +
                         "\ntap-node wheel_start_button\nwait 1.6\ndump " + game.At("turning.json") + "\nquit\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const int before = Coins(game.Dump("rest"));
  const json turning = game.Dump("turning");
  const int prize = std::stoi(turning["WheelFortuneMachine"]["PrizeText"].get<std::string>());
  EXPECT_EQ(Coins(turning), before + prize) << "paid with the draw";
  EXPECT_EQ(turning["HeaderCoins"]["Coins"], before) << "shown only when the wheel stops";

  result = game.Run(std::string(TO_WHEEL) + "dump " + game.At("restarted.json") + "\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const json restarted = game.Dump("restarted");
  EXPECT_EQ(Coins(restarted), before + prize);
  EXPECT_EQ(restarted["WheelFortuneMachine"]["StartButtonShown"], false) << "no second draw";
  EXPECT_EQ(restarted["WheelFortuneMachine"]["TimerShown"], true);
}

TEST(WheelPrizeRun, TheStartAndTheWayBackTappedInOneFrameKeepTheWheelScreen) {
  test_support::ScriptedGame game;
  ASSERT_TRUE(game.SkipIntro());
  auto result = game.Run(std::string(TO_WHEEL) + "dump " + game.At("rest.json") + "\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const json rest = game.Dump("rest");
  ASSERT_EQ(rest["ScrollArea"]["Screen"], "Fortune");
  // Both taps go in between two frames: press and release each, as two
  // fingers would.
  std::string taps;
  for (const char* node : {"/wheel_start_button", "/fortune/to_slot"}) {
    const json* found = test_support::SceneNodeEndingWith(rest, node);
    ASSERT_NE(found, nullptr) << node;
    const auto r = (*found)["Rect"].get<std::vector<double>>();
    const std::string at = std::to_string(r[0] + r[2] / 2) + " " + std::to_string(r[1] + r[3] / 2);
    taps += "press " + at + "\nrelease " + at + "\n";
  }
  result = game.Run(std::string(TO_WHEEL) + taps + "wait 1\ndump " + game.At("tapped.json") + "\nwait 6\ndump " +
                    game.At("stopped.json") + "\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const json tapped = game.Dump("tapped");
  EXPECT_EQ(tapped["WheelFortuneMachine"]["Spinning"], true);
  EXPECT_EQ(tapped["ScrollArea"]["Screen"], "Fortune") << "the way back is refused while the wheel turns";
  const json stopped = game.Dump("stopped");
  EXPECT_EQ(stopped["WheelFortuneMachine"]["Spinning"], false);
  EXPECT_EQ(stopped["HeaderCoins"]["Coins"], Coins(stopped)) << "announced when the wheel stopped";
}

}  // namespace
