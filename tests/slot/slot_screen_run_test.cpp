// The slot screen in the real program: scripted runs on a seeded store
// (tutorial done, offline), read back through the state dump.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/scripted_rig.h"

namespace {

using nlohmann::json;

// Script coordinates of the spin button (top-left origin, y down).
constexpr const char* SPIN_BUTTON = "670 1660";

class SlotScreenRun : public ::testing::Test {
 protected:
  // The seed fixes the draws, so each run of a script sees the same reels. A failed assert in
  // SetUp makes gtest skip the test body.
  void SetUp() override {
    game.SetSeed(3);
    ASSERT_TRUE(game.SkipIntro());
  }

  test_support::ScriptedGame game;
};

// The first wait of 4.5 s lets the tapped spin finish, so the press meets an idle machine. Holding
// for 1.2 s is long enough to switch to automatic spins, and the last tap switches them off again.
TEST_F(SlotScreenRun, TapSpinsStopsOnTheDrawnIndexesAndAHoldSpinsByItself) {
  const std::string script = "frames 5\ntap-node spin_button\ndump " + game.At("spin.json") + "\nwait 4.5\ndump " +
                             game.At("stopped.json") + "\npress " + SPIN_BUTTON + "\nwait 1.2\nrelease " + SPIN_BUTTON +
                             "\nwait 0.1\ndump " + game.At("auto.json") + "\nwait 5\ndump " + game.At("next.json") +
                             "\ntap-node spin_button\nframes 1\ndump " + game.At("tapped.json") + "\n";
  const auto result = game.Run(script);
  ASSERT_EQ(result.exit_code, 0) << result.output;

  const json spin = game.Dump("spin");
  EXPECT_EQ(spin["SlotMachine"]["IsWork"], true);
  // One spin at bet 1 takes 1 energy from the full 50.
  EXPECT_EQ(spin["SlotManager"]["Energy"], 49);
  bool workSlot = false;
  // Searches the whole text of each playing voice, so the check does not depend on which field
  // holds the sound's name.
  for (const auto& voice : spin["SoundsManager"]["Playing"])
    workSlot |= voice.dump().find("WorkSlot") != std::string::npos;
  EXPECT_TRUE(workSlot) << spin["SoundsManager"].dump();

  const json stopped = game.Dump("stopped")["SlotMachine"];
  EXPECT_EQ(stopped["IsWork"], false);
  for (const auto& reel : stopped["Reels"]) {
    EXPECT_EQ(reel["Turning"], false);
    EXPECT_EQ(reel["IndexOnLine"], reel["TargetIndex"]);
  }

  const json automatic = game.Dump("auto")["SlotMachine"];
  EXPECT_EQ(automatic["IsAutoSlot"], true);
  EXPECT_EQ(automatic["SpinText"], "Stop");
  // The spins after the held one run with halved reel times.
  const json next = game.Dump("next");
  // The tap, the hold and at least one automatic spin make 3. The number of automatic spins that
  // fit in the wait is left open.
  EXPECT_GE(next["SlotManager"]["GlobalSpinsCount"].get<int>(), 3);
  // Half of the manual reel times: 1.3 / 2 = 0.65 for the first reel and 1.7 / 2 = 0.85 for the
  // last.
  EXPECT_NEAR(next["SlotMachine"]["Reels"][0]["Duration"].get<double>(), 0.65, 1e-4);
  EXPECT_NEAR(next["SlotMachine"]["Reels"][2]["Duration"].get<double>(), 0.85, 1e-4);
  const json tapped = game.Dump("tapped")["SlotMachine"];
  EXPECT_EQ(tapped["IsAutoSlot"], false);
  EXPECT_EQ(tapped["SpinText"], "Spin");
}

// The button is never released in the script. The 1.5 s after the focus loss outlast the 1.2 s
// hold that starts automatic spins in the test above, so a hold that was still counted would show
// up here.
TEST_F(SlotScreenRun, SpaceSpinsAndAFocusLossDuringAHoldStartsNoAutomaticSpins) {
  const std::string script = "frames 5\nkey space\nframes 2\ndump " + game.At("key.json") + "\nwait 4.5\npress " +
                             SPIN_BUTTON + "\nframes 2\nfocus-lost\nwait 1.5\ndump " + game.At("focus.json") + "\n";
  const auto result = game.Run(script);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_EQ(game.Dump("key")["SlotMachine"]["IsWork"], true);
  const json focus = game.Dump("focus");
  EXPECT_EQ(focus["SlotMachine"]["IsAutoSlot"], false);
  // The key's spin and the one started by the press; nothing followed them.
  EXPECT_EQ(focus["SlotManager"]["GlobalSpinsCount"], 2);
}

// The saves are edited before the run because the program reads them when it starts. With 2 energy
// and a bet of 3, the tap must start no reel and take no energy, and the offer opens instead.
TEST_F(SlotScreenRun, EnergyShortForTheBetOffersEnergyAndTheMapPicksTheLook) {
  ASSERT_TRUE(game.EditSave("SlotSaveData", [](json& r) { r["_energy"] = 2; }));
  ASSERT_TRUE(game.EditSave("EconomySaveData", [](json& r) { r["Multi"] = 3; }));
  ASSERT_TRUE(game.EditSave("MapSaveData", [](json& r) { r["CurrentMap"] = 1; }));
  const auto result = game.Run("frames 5\ntap-node spin_button\nframes 2\ndump " + game.At("short.json") + "\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const json state = game.Dump("short");
  EXPECT_EQ(state["SlotMachine"]["Body"], "SlotMachineVisual_1");
  EXPECT_EQ(state["SlotMachine"]["IsWork"], false);
  EXPECT_EQ(state["SlotManager"]["Energy"], 2);
  for (const auto& reel : state["SlotMachine"]["Reels"]) EXPECT_EQ(reel["Turning"], false);
  EXPECT_EQ(state["EnergyOfferPopUp"]["Open"], true);
}

}  // namespace
