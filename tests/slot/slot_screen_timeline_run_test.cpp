// The slot screen in the real program, followed over time: a scripted run
// dumps the state at a fixed step after a tap, and the tests read the
// timeline back (reel stops, the end of a spin, the bet banner, the shield
// flight, the pause around an interstitial that fails to show).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/scripted_rig.h"

namespace {

using nlohmann::json;
using test_support::SceneNodeEndingWith;

// Reel plans of a manual spin (seconds) and the time one lap of a 16-cell
// strip takes at full speed (16 x 170 units at 6000 units/s).
constexpr double PLAN[3] = {1.3, 1.5, 1.7};
constexpr double LAP_SECONDS = 16 * 170.0 / 6000;
constexpr double SYMBOL_HEIGHT = 150;

class SlotScreenTimeline : public ::testing::Test {
 protected:
  void SetUp() override {
    game.SetSeed(3);
    ASSERT_TRUE(game.SkipIntro());
  }

  // Script lines that dump the state `count` times, `step` seconds apart,
  // the first one at once.
  std::string Timeline(const std::string& name, int count, double step) const {
    std::string lines;
    for (int i = 0; i < count; ++i) {
      if (i > 0) lines += "wait " + std::to_string(step) + "\n";
      lines += "dump " + game.At(name + std::to_string(i) + ".json") + "\n";
    }
    return lines;
  }

  std::vector<json> ReadTimeline(const std::string& name, int count) const {
    std::vector<json> samples;
    for (int i = 0; i < count; ++i) samples.push_back(game.Dump(name + std::to_string(i)));
    return samples;
  }

  test_support::ScriptedGame game;
};

// The first sample index at which `holds` is true, if any.
std::optional<size_t> First(const std::vector<json>& samples, const std::function<bool(const json&)>& holds,
                            size_t from = 0) {
  for (size_t i = from; i < samples.size(); ++i)
    if (holds(samples[i])) return i;
  return std::nullopt;
}

double CentreY(const json& node) { return node["Rect"][1].get<double>() + node["Rect"][3].get<double>() / 2; }

// Per reel, the path and picture of the cell whose centre sits on the pay
// line (within one unit), or "" when none does.
std::vector<std::pair<std::string, std::string>> CellsOnTheLine(const json& state) {
  const json* payline = SceneNodeEndingWith(state, "/payline");
  std::vector<std::pair<std::string, std::string>> cells(3);
  if (payline == nullptr) return cells;
  for (const json& node : state["Scene"]) {
    const std::string path = node["Path"];
    for (int reel = 0; reel < 3; ++reel) {
      const std::string prefix = "/reel_" + std::to_string(reel) + "/strip/cell_";
      const size_t at = path.find(prefix);
      if (at == std::string::npos || std::fabs(CentreY(node) - CentreY(*payline)) > 1) continue;
      cells[static_cast<size_t>(reel)] = {path.substr(at + prefix.size()), node.value("Picture", "")};
    }
  }
  return cells;
}

bool Turning(const json& state, int reel) { return state["SlotMachine"]["Reels"][reel]["Turning"].get<bool>(); }

TEST_F(SlotScreenTimeline, ReelsStopOnPlanAndTheSpinEndsOnceTheCoinsHaveLanded) {
  constexpr double STEP = 0.04;  // two frames
  constexpr int COUNT = 140;
  const auto result = game.Run("frames 5\ntap-node spin_button\n" + Timeline("t", COUNT, STEP) + "screenshot " +
                               game.At("after.png") + "\nquit\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const std::vector<json> t = ReadTimeline("t", COUNT);
  EXPECT_GT(std::filesystem::file_size(game.At("after.png")), 0u);

  // At full speed the symbols stretch along the motion; stopped, they are
  // their own size again.
  auto cellHeight = [](const json& state) { return SceneNodeEndingWith(state, "/reel_1/strip/cell_0")->at("Rect")[3]; };
  EXPECT_GT(cellHeight(t[10]), SYMBOL_HEIGHT);
  EXPECT_EQ(cellHeight(t.back()), SYMBOL_HEIGHT);
  const int coinsBefore = t[0]["EconomyManager"]["Coins"];
  // No prize yet: the plate carries its caption, which gives way to the win.
  EXPECT_EQ(t[0]["SlotMachine"]["LastPrize"], "");
  EXPECT_NE(SceneNodeEndingWith(t[0], "/last_prize_caption"), nullptr);
  EXPECT_EQ(SceneNodeEndingWith(t.back(), "/last_prize_caption"), nullptr);

  // Each reel turns for its plan; the sharp ones stop within a lap after it,
  // the slowing last one may stop in the last tenth of its plan.
  std::vector<double> stopped;
  for (int reel = 0; reel < 3; ++reel) {
    const auto at = First(t, [reel](const json& s) { return !Turning(s, reel); });
    ASSERT_TRUE(at) << "reel " << reel << " never stopped";
    stopped.push_back(static_cast<double>(*at) * STEP);
    EXPECT_GE(stopped.back(), (reel < 2 ? 1.0 : 0.9) * PLAN[reel]) << "reel " << reel;
    if (reel < 2) {
      EXPECT_LE(stopped.back(), PLAN[reel] + LAP_SECONDS + STEP) << "reel " << reel;
    }
  }

  // The three drawn symbols sit on the pay line.
  const size_t lastStop = static_cast<size_t>(std::lround(stopped[2] / STEP));
  const json& landed = t[lastStop];
  const auto cells = CellsOnTheLine(landed);
  for (int reel = 0; reel < 3; ++reel) {
    const json& r = landed["SlotMachine"]["Reels"][reel];
    EXPECT_EQ(r["IndexOnLine"], r["TargetIndex"]);
    EXPECT_EQ(cells[static_cast<size_t>(reel)].first, std::to_string(r["TargetIndex"].get<int>())) << reel;
    EXPECT_EQ(cells[static_cast<size_t>(reel)].second.rfind("slot_symbol_", 0), 0u) << reel;
  }

  // Seed 3 pays coins: the amount counts up to the win, and the burst is
  // sized by the matches (500 per three, integer division).
  const json& last = t.back();
  const int won = last["EconomyManager"]["Coins"].get<int>() - coinsBefore;
  ASSERT_GT(won, 0);
  EXPECT_EQ(last["SlotMachine"]["LastPrize"], std::to_string(won));
  bool counting = false;
  int previous = 0;
  for (size_t i = lastStop; i < t.size(); ++i) {
    const std::string shown = t[i]["SlotMachine"]["LastPrize"];
    ASSERT_FALSE(shown.empty()) << i;
    const int value = std::stoi(shown);
    EXPECT_GE(value, previous) << i;
    counting |= value > 0 && value < won;
    previous = value;
  }
  EXPECT_TRUE(counting) << "the amount jumped straight to " << won;
  int matches = 0;
  for (const json& row : last["SlotManager"]["Prizes"])
    for (const json& reward : row["Rewards"])
      if (reward == won) matches = row["CountSlots"];
  ASSERT_GT(matches, 0) << won << " is in no prize row";
  const auto burst = First(t, [](const json& s) { return s["SlotMachine"]["CoinBurst"]["Particles"] > 0; });
  ASSERT_TRUE(burst);
  EXPECT_EQ(t[*burst]["SlotMachine"]["CoinBurst"]["EmissionRate"], matches * 500 / 3);

  // The burst stays above the reels: no coin falls more than 60 units
  // below the reel window's top edge, where the pay line is 265 units down.
  for (size_t i = 0; i < t.size(); ++i) {
    const json& lowest = t[i]["SlotMachine"]["CoinBurst"]["LowestY"];
    if (!lowest.is_null()) {
      EXPECT_GT(lowest.get<double>(), -60) << i;
    }
  }
  // The won coins fly to the header's counter, which counts up as they land.
  const auto flying = First(t, [](const json& s) { return s["HeaderCoins"]["Incoming"].get<int>() > 0; }, lastStop);
  ASSERT_TRUE(flying);
  EXPECT_NE(SceneNodeEndingWith(t[*flying], "/overlay/flights/flying_coin"), nullptr);
  auto headerCount = [](const json& s) {
    return std::stoi(SceneNodeEndingWith(s, "/header/counters/coins/count")->value("Text", "0"));
  };
  EXPECT_LT(headerCount(t[*flying]), coinsBefore + won);
  const auto arrived = First(t, [](const json& s) { return s["HeaderCoins"]["Incoming"].get<int>() == 0; }, *flying);
  ASSERT_TRUE(arrived);
  EXPECT_LE(static_cast<double>(*arrived - *flying) * STEP, 1.2) << "the coins land within the count-up";
  EXPECT_EQ(headerCount(t.back()), coinsBefore + won);

  // The spin ends no sooner than 1 s after the last reel and not while
  // coins still fly; then at once.
  const auto idle = First(t, [](const json& s) { return !s["SlotMachine"]["IsWork"].get<bool>(); });
  ASSERT_TRUE(idle) << "still working after " << COUNT * STEP << " s";
  EXPECT_GE(static_cast<double>(*idle) * STEP, stopped[2] + 1.0);
  EXPECT_FALSE(t[*idle]["SlotMachine"]["CoinBurst"]["Playing"].get<bool>());
  EXPECT_TRUE(t[*idle - 1]["SlotMachine"]["CoinBurst"]["Playing"].get<bool>() ||
              static_cast<double>(*idle - 1) * STEP < stopped[2] + 1.0);
}

TEST_F(SlotScreenTimeline, ABetPulsesTheBannerOnceAndIsIgnoredDuringASpin) {
  constexpr double STEP = 0.1;
  constexpr int COUNT = 20;
  const auto result = game.Run("frames 5\ntap-node multi_button\n" + Timeline("b", COUNT, STEP) +
                               "tap-node spin_button\nframes 5\ntap-node multi_button\nframes 2\ndump " +
                               game.At("spinning.json") + "\nquit\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const std::vector<json> b = ReadTimeline("b", COUNT);

  EXPECT_EQ(b[0]["EconomyManager"]["Multi"], 2);
  EXPECT_EQ(SceneNodeEndingWith(b[0], "/multi_text")->value("Text", ""), "Bet x2");
  // Shown from the tap for 1.5 s, then hidden.
  for (size_t i = 0; i < b.size(); ++i) {
    const json* banner = SceneNodeEndingWith(b[i], "/multi_banner_text");
    const double at = static_cast<double>(i) * STEP;
    if (at < 1.45) {
      ASSERT_NE(banner, nullptr) << at;
      EXPECT_EQ(banner->value("Text", ""), "All wins x2");
    } else if (at > 1.55) {
      EXPECT_EQ(banner, nullptr) << at;
    }
  }

  const json spinning = game.Dump("spinning");
  EXPECT_EQ(spinning["SlotMachine"]["IsWork"], true);
  EXPECT_EQ(spinning["EconomyManager"]["Multi"], 2);
  EXPECT_EQ(SceneNodeEndingWith(spinning, "/multi_text")->value("Text", ""), "Bet x2");
}

TEST_F(SlotScreenTimeline, AProtectDropOnFullShieldsBecomesOneEnergy) {
  ASSERT_TRUE(game.EditSave("MapSaveData", [](json& r) { r["CountShield"] = 3; }));
  // The protect drop's counter is due; the others are not.
  ASSERT_TRUE(game.EditSave("SlotSaveData", [](json& r) {
    r["CurNumberDrop"] = 1;
    r["CurNumberDrops"] = json::array({1, 1, 70});
  }));
  constexpr double STEP = 0.1;
  constexpr int COUNT = 50;
  const auto result = game.Run("frames 5\ntap-node spin_button\n" + Timeline("p", COUNT, STEP) + "quit\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const std::vector<json> p = ReadTimeline("p", COUNT);
  EXPECT_EQ(p[0]["SlotManager"]["Energy"], 49);

  const auto landed = First(p, [](const json& s) { return !Turning(s, 2); });
  ASSERT_TRUE(landed);
  EXPECT_EQ(p[*landed]["SlotMachine"]["LastPrize"], "1 Shield");
  for (const auto& [cell, picture] : CellsOnTheLine(p[*landed])) EXPECT_EQ(picture, "slot_symbol_protect") << cell;

  // The shield flies, does not fit, and pops "+1" energy.
  const auto pop = First(
      p,
      [](const json& s) {
        return SceneNodeEndingWith(s, "/energy_pop") &&
               SceneNodeEndingWith(s, "/energy_pop")->value("Text", "") == "+1";
      },
      *landed);
  ASSERT_TRUE(pop) << "no +1";
  EXPECT_TRUE(First(
      p, [](const json& s) { return SceneNodeEndingWith(s, "/flying_shield") != nullptr; }, *landed));
  const json& last = p.back();
  EXPECT_EQ(last["SlotMachine"]["IsWork"], false);
  EXPECT_EQ(last["SlotManager"]["Energy"], 50);
  EXPECT_EQ(SceneNodeEndingWith(last, "/energy_count")->value("Text", ""), "50/50");
  for (int i = 0; i < 3; ++i) EXPECT_NE(SceneNodeEndingWith(last, "/shield_" + std::to_string(i)), nullptr) << i;
}

TEST_F(SlotScreenTimeline, AnInterstitialThatFailsToShowPausesTheMachineOnlyBriefly) {
  std::ofstream(game.At("ads.json"))
      << R"({"UrlTimeServer": [], "SheetsServiceBase": "", "Ads": {"Wrapper": "demo", "Demo": {"InterstitialDisplayFailures": 1}}})";
  // A cooldown of 3 s instead of 45: the first interstitial is ready once it
  // has run out and the demo network has started (1.5 s) and loaded one
  // (2 s); seed 3 pays coins on the first spin.
  game.EditSettings([](nlohmann::json& settings) { settings["AdConfig"]["Cooldown"] = 3; });
  constexpr double STEP = 0.1;
  constexpr int COUNT = 90;
  const auto result = game.Run("wait 6\ntap-node spin_button\n" + Timeline("a", COUNT, STEP) +
                                   "tap-node spin_button\nframes 2\ndump " + game.At("again.json") + "\nquit\n",
                               {"--config", game.At("ads.json")});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const std::vector<json> a = ReadTimeline("a", COUNT);
  EXPECT_EQ(a[0]["AdManager"]["IsInterstitialReady"], true);

  auto pausedForAd = [](const json& s) {
    for (const json& reason : s["SlotMachine"]["PauseReasons"])
      if (reason == "Ad") return true;
    return false;
  };
  const auto paused = First(a, pausedForAd);
  ASSERT_TRUE(paused) << "the coin prize showed no interstitial";
  EXPECT_FALSE(a[*paused]["SlotMachine"]["LastPrize"].get<std::string>().empty());
  EXPECT_EQ(a[*paused]["SlotMachine"]["IsWork"], false);
  const auto resumed = First(
      a, [&](const json& s) { return !pausedForAd(s); }, *paused);
  ASSERT_TRUE(resumed) << "still paused " << (COUNT - *paused) * STEP << " s later";
  EXPECT_LE(static_cast<double>(*resumed - *paused) * STEP, 2.0);
  EXPECT_TRUE(a.back()["SlotMachine"]["PauseReasons"].empty());

  // The machine takes the next tap.
  const json again = game.Dump("again");
  EXPECT_EQ(again["SlotMachine"]["IsWork"], true);
  EXPECT_EQ(again["SlotManager"]["Energy"], 48);
}

}  // namespace
