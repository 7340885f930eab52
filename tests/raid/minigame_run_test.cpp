// The attack and raid mini-games in the real program: a seeded drop, the
// rival village with its targets or dig spots, the result popup and its
// close, read back through the state dump. The store is seeded after a
// first run: tutorial done, privacy accepted, the drop counter due.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/scripted_rig.h"

namespace {

using nlohmann::json;

class MinigameRun : public ::testing::Test {
 protected:
  // `drop`: index of the special drop to make due (0 attack, 1 raid).
  void Seed(int drop) {
    ASSERT_TRUE(game.SkipIntro());
    // The special drops fire on the spin after their counters reach 45 and 60.
    ASSERT_TRUE(game.EditSave("SlotSaveData", [drop](json& r) {
      r["CurNumberDrops"] = drop == 0 ? json::array({45, 0, 0}) : json::array({0, 60, 0});
    }));
  }
  test_support::ScriptedGame game;
  static int Coins(const json& dump) { return dump["EconomyManager"]["Coins"].get<int>(); }
  static bool Held(const json& dump, const std::string& key) { return dump["LockManager"]["Held"].contains(key); }
  // Active nodes whose name starts with `prefix` (exactly `prefix` when `exact`).
  static int ActiveNamed(const json& dump, const std::string& prefix, bool exact = false) {
    int count = 0;
    for (const auto& node : dump["Scene"]) {
      const std::string path = node["Path"];
      const std::string name = path.substr(path.rfind('/') + 1);
      if (exact ? name == prefix : name.rfind(prefix, 0) == 0) ++count;
    }
    return count;
  }
};

TEST_F(MinigameRun, AnAttackOpensARivalPaysOnceAndTheMachineGoesOn) {
  Seed(0);
  const std::string script = "wait 0.5\ntap-node spin_button\nwait 4.5\ndump " + game.At("rival.json") +
                             "\ntap-node attack_target_0\nwait 0.5\ndump " + game.At("hit.json") + "\nwait 3\ndump " +
                             game.At("popup.json") + "\ntap-node raid_finish_close\ntap-node raid_finish_close\ndump " +
                             game.At("closed.json") + "\nwait 1.6\ndump " + game.At("after.json") + "\nquit\n";
  const auto result = game.Run(script);
  ASSERT_EQ(result.exit_code, 0) << result.output;

  const json rival = game.Dump("rival");
  EXPECT_EQ(rival["RaidAttackSceneHelper"]["RivalOpen"], true);
  EXPECT_EQ(rival["RaidAttackSceneHelper"]["BlockerShown"], true);
  EXPECT_GE(ActiveNamed(rival, "attack_target_"), 1);
  const int before = Coins(rival);

  const json hit = game.Dump("hit");
  EXPECT_TRUE(Held(hit, "Tavrix::Raid::RaidFinishPopup"));
  EXPECT_EQ(hit["RaidFinishPopup"]["Shown"], true);
  EXPECT_LT(hit["RaidFinishPopup"]["AnchoredY"].get<double>(), 0.0) << "still sliding in";

  const json popup = game.Dump("popup");
  const std::string text = popup["RaidFinishPopup"]["Text"];
  const int won = text == "You won 50000" ? 50000 : 15000;
  EXPECT_TRUE(text == "You won 50000" || text == "A shield blocked you!\nYou still won 15000") << text;
  EXPECT_EQ(popup["RaidFinishPopup"]["Open"], true);
  EXPECT_EQ(Coins(popup), before + won) << "kept when the attack ended";
  EXPECT_EQ(popup["SlotMachine"]["PauseReasons"], json::array({"MiniGame"}));

  const json closed = game.Dump("closed");
  EXPECT_FALSE(Held(closed, "Tavrix::Raid::RaidFinishPopup"));
  EXPECT_EQ(closed["RaidFinishPopup"]["IsClose"], true);
  EXPECT_EQ(Coins(closed), before + won);

  const json after = game.Dump("after");
  EXPECT_EQ(Coins(after), before + won) << "paid once";
  EXPECT_EQ(after["RaidAttackSceneHelper"]["RivalOpen"], false);
  EXPECT_EQ(after["RaidAttackSceneHelper"]["BlockerShown"], false);
  EXPECT_EQ(after["RaidFinishPopup"]["Shown"], false);
  EXPECT_EQ(after["SlotMachine"]["PauseReasons"], json::array());
}

TEST_F(MinigameRun, ARaidDigsThreeSpotsAndQuittingWithThePopupUpKeepsTheCoins) {
  Seed(1);
  const std::string script = "wait 0.5\ntap-node spin_button\nwait 4.5\ndump " + game.At("rival.json") +
                             "\ntap-node dig_spot_0\nwait 0.3\ntap-node dig_spot_1\nwait 0.3\ndump " +
                             game.At("digs.json") + "\ntap-node dig_spot_2\nwait 3\ndump " + game.At("popup.json") +
                             "\nquit\n";
  const auto result = game.Run(script);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const json rival = game.Dump("rival");
  EXPECT_EQ(rival["RaidAttackSceneHelper"]["RivalOpen"], true);
  EXPECT_GE(ActiveNamed(rival, "dig_spot_"), 3);
  const int before = Coins(rival);

  const json digs = game.Dump("digs");
  EXPECT_EQ(ActiveNamed(digs, "raid_try_0", true) + ActiveNamed(digs, "raid_try_1", true) +
                ActiveNamed(digs, "raid_try_2", true),
            2)
      << "two marks after two digs";

  const json popup = game.Dump("popup");
  const int won = Coins(popup) - before;
  EXPECT_GT(won, 0);
  EXPECT_EQ(popup["RaidFinishPopup"]["Text"], "You won " + std::to_string(won));
  EXPECT_EQ(popup["RaidFinishPopup"]["Open"], true);

  // Started again after quitting with the popup up: the coins are there and
  // nothing is locked.
  const auto again = game.Run("frames 5\ndump " + game.At("again.json") + "\n");
  ASSERT_EQ(again.exit_code, 0) << again.output;
  const json restarted = game.Dump("again");
  EXPECT_EQ(Coins(restarted), before + won);
  EXPECT_FALSE(Held(restarted, "Tavrix::Raid::RaidFinishPopup"));
}

}  // namespace
