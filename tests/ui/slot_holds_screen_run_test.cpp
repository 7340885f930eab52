// The slot screen keeps the player while the machine works, in the real
// program: no swipe, screen arrow or key leaves a running spin or automatic
// spinning, and the tutorial's first move to the village waits for a spin
// that is running when the tutorial starts.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/scripted_rig.h"

namespace {

using nlohmann::json;

// Swipes as a finger makes them (window y down): down the screen goes up
// the column to the wheel, up the screen goes down to the village.
constexpr const char* TO_WHEEL = "drag 540 700 540 1500 0.3\n";
constexpr const char* TO_VILLAGE = "drag 540 1300 540 600 0.3\n";

std::string Screen(const json& dump) { return dump["ScrollArea"]["Screen"]; }

TEST(SlotHoldsScreenRun, NoSwipeArrowOrKeyLeavesARunningSpin) {
  test_support::ScriptedGame game;
  ASSERT_TRUE(game.SkipIntro());
  const std::string script = std::string("frames 5\ntap-node spin_button\nwait 0.3\n") + TO_WHEEL + TO_VILLAGE +
                             "tap-node slot/to_fortune\ntap-node slot/to_game\nkey up\nkey down\nwait 0.3\ndump " +
                             game.At("spinning.json") + "\nwait 4\ndump " + game.At("idle.json") +
                             "\ntap-node slot/to_game\nwait 1\ndump " + game.At("left.json") + "\n";
  const auto result = game.Run(script);
  ASSERT_EQ(result.exit_code, 0) << result.output;

  const json spinning = game.Dump("spinning");
  EXPECT_EQ(spinning["SlotMachine"]["IsWork"], true);
  EXPECT_EQ(Screen(spinning), "Slot");
  EXPECT_EQ(spinning["ScrollArea"]["Moving"], false);
  EXPECT_EQ(game.Dump("idle")["SlotMachine"]["IsWork"], false);
  EXPECT_EQ(Screen(game.Dump("left")), "Game") << "once the spin has ended the arrow works";
}

TEST(SlotHoldsScreenRun, AutomaticSpinningKeepsThePlayerUntilStopped) {
  test_support::ScriptedGame game;
  ASSERT_TRUE(game.SkipIntro());
  // A held Space switches automatic spinning on; its release leaves it on.
  const std::string script = std::string("frames 5\nkey-down space\nwait 1.2\nkey-up space\nwait 0.3\n") +
                             TO_VILLAGE + "wait 1\n" + TO_WHEEL + "wait 1\ndump " + game.At("auto.json") +
                             "\nwait 10\ndump " + game.At("later.json") +
                             "\ntap-node spin_button\nwait 3\ndump " + game.At("stopped.json") + "\n" + TO_VILLAGE +
                             "wait 1\ndump " + game.At("left.json") + "\nwait 5\ndump " + game.At("away.json") + "\n";
  const auto result = game.Run(script);
  ASSERT_EQ(result.exit_code, 0) << result.output;

  const json automatic = game.Dump("auto");
  EXPECT_EQ(automatic["SlotMachine"]["IsAutoSlot"], true);
  EXPECT_EQ(Screen(automatic), "Slot");
  const json later = game.Dump("later");
  EXPECT_EQ(Screen(later), "Slot") << "the spins go on where the player sees them";
  EXPECT_GT(later["SlotManager"]["GlobalSpinsCount"].get<int>(), automatic["SlotManager"]["GlobalSpinsCount"].get<int>());

  const json stopped = game.Dump("stopped");
  EXPECT_EQ(stopped["SlotMachine"]["IsAutoSlot"], false);
  EXPECT_EQ(stopped["SlotMachine"]["IsWork"], false);
  const json left = game.Dump("left");
  EXPECT_EQ(Screen(left), "Game");
  EXPECT_EQ(game.Dump("away")["SlotManager"]["Energy"], left["SlotManager"]["Energy"]) << "nothing spins unseen";
}

// A spin already running when the tutorial starts: the tutorial's move to
// the village comes when the spin ends, and step 0 goes on from there.
TEST(SlotHoldsScreenRun, TheTutorialsFirstMoveWaitsForARunningSpin) {
  test_support::ScriptedGame game;
  ASSERT_TRUE(game.AnswerPrivacy());
  const auto result =
      game.Run("frames 2\ntap-node spin_button\nwait 6\ndump " + game.At("tutorial.json") + "\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const json tutorial = game.Dump("tutorial");
  EXPECT_EQ(tutorial["SlotManager"]["GlobalSpinsCount"], 1) << "the spin ran";
  EXPECT_EQ(tutorial["TutorManager"]["IsActive"], true);
  EXPECT_EQ(tutorial["TutorManager"]["IndexStep"], 0);
  EXPECT_EQ(Screen(tutorial), "Game") << "step 0 points at the village";
  EXPECT_TRUE(tutorial["LockManager"]["Held"].contains("Tavrix::Tutor::TutorLockScroll"));
}

}  // namespace
