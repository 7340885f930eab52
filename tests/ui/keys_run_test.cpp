// Keys in the real program do what a tap on the control they stand for
// would do at that moment: Space presses the spin button, Up and Down swipe,
// Escape taps the topmost close control. Behind a window, a popup, the
// privacy window or a mini-game's blocker they do nothing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/scripted_rig.h"

namespace {

using nlohmann::json;

int Spins(const json& dump) { return dump["SlotManager"]["GlobalSpinsCount"].get<int>(); }
bool MenuOpen(const json& dump) { return dump["MenuPanel"]["Open"].get<bool>(); }

class KeysRun : public ::testing::Test {
 protected:
  std::string DumpAs(const std::string& name) const { return "dump " + game.At(name + ".json") + "\n"; }
  test_support::ScriptedGame game;
};

TEST_F(KeysRun, SpaceAndEscapeBehindTheSettingsAndTheRatingWindows) {
  ASSERT_TRUE(game.SkipIntro());
  const std::string script = "frames 5\n" + DumpAs("start") +
                             // The settings window over the machine.
                             "tap-node header/menu\nwait 0.8\ntap-node menu/settings\nwait 0.8\nkey space\nkey "
                             "return\nframes 3\n" +
                             DumpAs("settings") + "key escape\nwait 0.8\n" + DumpAs("closed") +
                             // The rating prompt, opened from the menu.
                             "tap-node header/menu\nwait 0.8\ntap-node menu/rate_us_menu_button\nwait 0.8\nkey "
                             "space\nframes 3\n" +
                             DumpAs("rating") + "key escape\nwait 0.8\n" + DumpAs("dismissed") +
                             "key escape\nwait 0.8\n" + DumpAs("back") +
                             // Nothing open: Space spins, Escape opens the menu.
                             "key space\nframes 3\n" + DumpAs("spun") + "wait 4\nkey escape\nwait 0.8\n" +
                             DumpAs("menu") + "key escape\nwait 0.8\n" + DumpAs("menu_closed");
  const auto result = game.Run(script);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const int before = Spins(game.Dump("start"));

  const json settings = game.Dump("settings");
  EXPECT_EQ(settings["SettingWindow"]["Open"], true);
  EXPECT_EQ(Spins(settings), before) << "no spin behind the settings window";
  const json closed = game.Dump("closed");
  EXPECT_EQ(closed["SettingWindow"]["Open"], false) << "Escape taps its close button";
  EXPECT_FALSE(MenuOpen(closed));

  const json rating = game.Dump("rating");
  EXPECT_EQ(rating["RateUsWindow"]["Open"], true);
  EXPECT_EQ(Spins(rating), before) << "no spin behind the rating prompt";
  const json dismissed = game.Dump("dismissed");
  EXPECT_EQ(dismissed["RateUsWindow"]["Open"], false) << "Escape taps the prompt's close button";
  EXPECT_TRUE(MenuOpen(dismissed)) << "the menu it came from is next";
  EXPECT_FALSE(MenuOpen(game.Dump("back")));

  EXPECT_EQ(Spins(game.Dump("spun")), before + 1) << "with nothing over it Space spins";
  EXPECT_TRUE(MenuOpen(game.Dump("menu"))) << "with nothing open Escape opens the menu";
  EXPECT_FALSE(MenuOpen(game.Dump("menu_closed")));
}

// The energy offer over the machine: Space does not spin behind it, Escape
// taps its close button (its lock goes), and a second Escape opens the menu.
TEST_F(KeysRun, EscapeClosesTheEnergyOfferAsItsCloseButtonDoes) {
  ASSERT_TRUE(game.SkipIntro());
  // A player who has spun before (a store with no energy and no spin yet is
  // a first run, which fills the energy).
  ASSERT_TRUE(game.EditSave("SlotSaveData", [](json& r) {
    r["_energy"] = 0;
    r["GlobalSpinsCount"] = 1;
  }));
  const auto result = game.Run("wait 1\ntap-node spin_button\nwait 0.5\n" + DumpAs("offer") +
                               "key space\nkey escape\nwait 0.5\n" + DumpAs("closed") + "key escape\nwait 0.8\n" +
                               DumpAs("menu"));
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const json offer = game.Dump("offer");
  ASSERT_EQ(offer["EnergyOfferPopUp"]["Open"], true);
  const json closed = game.Dump("closed");
  EXPECT_EQ(closed["EnergyOfferPopUp"]["Open"], false);
  EXPECT_FALSE(closed["LockManager"]["Held"].contains("Tavrix::Events::OpenEnergyOffer")) << closed["LockManager"];
  EXPECT_FALSE(MenuOpen(closed)) << "one Escape, one close";
  EXPECT_EQ(Spins(closed), Spins(offer));
  EXPECT_TRUE(MenuOpen(game.Dump("menu")));
}

TEST_F(KeysRun, ThePrivacyWindowTakesNoKey) {
  ASSERT_TRUE(game.SkipIntro(false));
  const auto result = game.Run("wait 2.5\n" + DumpAs("asked") + "key space\nkey escape\nkey up\nwait 1\n" +
                               DumpAs("keys") + "tap-node privacy/window/panel/accept\nframes 3\n" + DumpAs("accepted"));
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const json asked = game.Dump("asked");
  ASSERT_EQ(asked["PrivacyWindow"]["Shown"], true);
  const json keys = game.Dump("keys");
  EXPECT_EQ(keys["PrivacyWindow"]["Shown"], true) << "it has no close control";
  EXPECT_FALSE(MenuOpen(keys)) << "no menu behind it";
  EXPECT_EQ(Spins(keys), Spins(asked));
  EXPECT_EQ(keys["ScrollArea"]["Screen"], "Slot");
  EXPECT_EQ(game.Dump("accepted")["PrivacyWindow"]["Shown"], false);
}

// An attack won on the machine: during the live mini-game no key moves the
// screens or opens the menu; on its result popup Escape collects, as its
// button does.
TEST_F(KeysRun, TheAttackTakesNoKeyAndEscapeCollectsItsResult) {
  ASSERT_TRUE(game.SkipIntro());
  // The attack's special drop fires on the spin after its counter reaches 45.
  ASSERT_TRUE(game.EditSave("SlotSaveData", [](json& r) { r["CurNumberDrops"] = json::array({45, 0, 0}); }));
  const std::string script = "wait 0.5\ntap-node spin_button\nwait 4.5\n" + DumpAs("rival") +
                             "key up\nkey down\nkey escape\nkey space\nwait 1\n" + DumpAs("keys") +
                             "tap-node attack_target_0\nwait 3.5\n" + DumpAs("result") + "key escape\nwait 2\n" +
                             DumpAs("collected");
  const auto result = game.Run(script);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const json rival = game.Dump("rival");
  ASSERT_EQ(rival["RaidAttackSceneHelper"]["RivalOpen"], true);

  const json keys = game.Dump("keys");
  EXPECT_EQ(keys["ScrollArea"]["Screen"], "Slot") << "the swipe is blocked, so are its keys";
  EXPECT_EQ(keys["ScrollArea"]["Moving"], false);
  EXPECT_FALSE(MenuOpen(keys)) << "the mini-game has no close control";
  EXPECT_EQ(keys["RaidAttackSceneHelper"]["RivalOpen"], true);
  EXPECT_EQ(Spins(keys), Spins(rival));

  const json popup = game.Dump("result");
  ASSERT_EQ(popup["RaidFinishPopup"]["Open"], true);
  const json collected = game.Dump("collected");
  EXPECT_EQ(collected["RaidFinishPopup"]["IsClose"], true) << "Escape taps COLLECT";
  EXPECT_FALSE(MenuOpen(collected));
  EXPECT_TRUE(collected["LockManager"]["Held"].empty()) << collected["LockManager"];
}

}  // namespace
