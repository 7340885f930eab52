// The attack and raid mini-games in the real program: a seeded drop, the
// rival village with its targets or dig spots, the result popup and its
// close, read back through the state dump. The store is seeded after a
// first run: tutorial done, privacy accepted, the drop counter due.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scripted_rig.h"

namespace {

using nlohmann::json;
using test_support::SceneNodeEndingWith;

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
  const std::string script = "wait 0.5\ntap-node spin_button\nwait 4.9\ndump " + game.At("rival.json") +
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
  const std::string script = "wait 0.5\ntap-node spin_button\nwait 4.9\ndump " + game.At("rival.json") +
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

// The cut into an attack and out of it: the rival's village fades in and,
// after the result, out again, each in a fraction of a second, and a tap
// meanwhile does nothing. Dumps every two frames (0.04 s) find the cuts; a
// second run from the same save taps a target during the cut in.
TEST_F(MinigameRun, TheCutsIntoAndOutOfAnAttackFadeAndRefuseTaps) {
  Seed(0);
  namespace fs = std::filesystem;
  const fs::path seed = game.At("seed");
  fs::copy(game.DataDir(), seed, fs::copy_options::recursive);
  const auto dumps = [&](const std::string& name, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "dump " + game.At(name + std::to_string(i) + ".json") + "\nframes 2\n";
    return lines;
  };
  constexpr int OPEN_DUMPS = 60, CLOSE_DUMPS = 40;
  const std::string toRival = "wait 0.5\ntap-node spin_button\nwait 2.5\n";
  const auto result = game.Run(toRival + dumps("open", OPEN_DUMPS) + "tap-node attack_target_0\nwait 3\n" +
                               "tap-node raid_finish_close\n" + dumps("close", CLOSE_DUMPS) + "quit\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;

  const auto holder = [](const json& dump) { return SceneNodeEndingWith(dump, "/minigame/raid_attack_scene"); };
  const auto guard = [](const json& dump) { return SceneNodeEndingWith(dump, "raid_attack_scene/minigame_guard"); };
  const auto moving = [](const json& dump) { return dump["RaidAttackSceneHelper"]["Moving"].get<bool>(); };

  int opened = -1;
  for (int i = 0; i < OPEN_DUMPS && opened < 0; ++i)
    if (game.Dump("open" + std::to_string(i))["RaidAttackSceneHelper"]["RivalOpen"] == true) opened = i;
  ASSERT_GT(opened, 0) << "the rival opens within the dumps";
  const json first = game.Dump("open" + std::to_string(opened));
  EXPECT_TRUE(moving(first));
  ASSERT_NE(holder(first), nullptr);
  EXPECT_LT(holder(first)->value("Alpha", 1.0), 0.5) << "fading in";
  ASSERT_NE(guard(first), nullptr) << "taps refused while it runs";
  EXPECT_EQ(guard(first)->value("Hit", false), true);
  // Drawn over the rival's targets: a tap reaches the guard first.
  size_t guardAt = 0, lastTarget = 0;
  for (size_t k = 0; k < first["Scene"].size(); ++k) {
    const std::string path = first["Scene"][k]["Path"];
    if (path.ends_with("/minigame_guard")) guardAt = k;
    if (path.find("attack_target_") != std::string::npos) lastTarget = k;
  }
  EXPECT_GT(lastTarget, 0u);
  EXPECT_GT(guardAt, lastTarget);
  // 0.2 to 0.35 s: settled by nine dumps (0.36 s) later.
  ASSERT_LT(opened + 9, OPEN_DUMPS);
  EXPECT_TRUE(moving(game.Dump("open" + std::to_string(opened + 4))));
  const json settled = game.Dump("open" + std::to_string(opened + 9));
  EXPECT_FALSE(moving(settled));
  EXPECT_EQ(guard(settled), nullptr);
  EXPECT_FALSE(holder(settled)->contains("Alpha"));
  const json* target = SceneNodeEndingWith(settled, "attack_target_0");
  ASSERT_NE(target, nullptr);

  int closing = -1;
  for (int i = 0; i < CLOSE_DUMPS && closing < 0; ++i)
    if (moving(game.Dump("close" + std::to_string(i)))) closing = i;
  ASSERT_GE(closing, 0) << "the cut out runs after the result";
  const json out = game.Dump("close" + std::to_string(closing));
  EXPECT_EQ(out["RaidAttackSceneHelper"]["RivalOpen"], true) << "the rival stays while it fades";
  EXPECT_NE(guard(out), nullptr);
  ASSERT_LT(closing + 9, CLOSE_DUMPS);
  const json gone = game.Dump("close" + std::to_string(closing + 9));
  EXPECT_FALSE(moving(gone));
  EXPECT_EQ(gone["RaidAttackSceneHelper"]["RivalOpen"], false);
  EXPECT_EQ(gone["RaidAttackSceneHelper"]["BlockerShown"], false);
  EXPECT_FALSE(holder(gone)->contains("Alpha")) << "ready for the next mini-game";

  // The same game again: a tap on the target during the cut in is refused,
  // the same tap once it has settled smashes the building.
  fs::remove_all(game.DataDir());
  fs::copy(seed, game.DataDir(), fs::copy_options::recursive);
  const auto rect = (*target)["Rect"].get<std::vector<double>>();
  const std::string tap =
      "tap " + std::to_string(rect[0] + rect[2] / 2) + " " + std::to_string(rect[1] + rect[3] / 2) + "\n";
  const auto again = game.Run(toRival + "frames " + std::to_string(2 * opened + 2) + "\n" + tap + "wait 0.6\ndump " +
                              game.At("refused.json") + "\n" + tap + "wait 0.6\ndump " + game.At("taken.json") +
                              "\nquit\n");
  ASSERT_EQ(again.exit_code, 0) << again.output;
  const json refused = game.Dump("refused");
  EXPECT_EQ(refused["RaidAttackSceneHelper"]["RivalOpen"], true);
  EXPECT_EQ(refused["RaidFinishPopup"]["Shown"], false) << "the tap in the cut did nothing";
  EXPECT_EQ(game.Dump("taken")["RaidFinishPopup"]["Shown"], true);
}

}  // namespace
