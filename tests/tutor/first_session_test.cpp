// A new player's first session, played by the built game headless from a
// fresh data directory: the privacy window, then the tutorial driven only by
// taps on the controls its overlays point at, a swipe and waits, through the
// attack on a rival village to the tutorial's end; then ten more spins, a
// purchase in the village and a spin of the wheel of fortune. Every coin,
// energy point, shield and star along the way must match what the screens
// showed, and a second run on the same data directory must show the same
// progress.
//
// With REELHAVEN_SHOTS_DIR set, the screenshots (one per tutorial step and
// per screen) are kept there for a look.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace tutor_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class Session {
 public:
  explicit Session(const test_support::TempDir& dir) : _dir(dir) {
    const char* keep = std::getenv("REELHAVEN_SHOTS_DIR");
    _shots = keep != nullptr && *keep != '\0' ? fs::path(keep) : dir.Path() / "shots";
    fs::create_directories(_shots);
  }

  Session& Line(const std::string& line) {
    _script += line + "\n";
    return *this;
  }
  Session& Wait(double seconds) { return Line("wait " + std::to_string(seconds)); }
  Session& TapNode(const std::string& name) { return Line("tap-node " + name); }
  Session& Dump(const std::string& name) { return Line("dump " + (_dir.Path() / (name + ".json")).string()); }
  // A screenshot and a state dump under `name`.
  Session& Look(const std::string& name) {
    Line("screenshot " + (_shots / (name + ".png")).string());
    return Dump(name);
  }
  json State(const std::string& name) const {
    std::ifstream in(_dir.Path() / (name + ".json"));
    if (!in) return nullptr;
    return json::parse(in);
  }

  test_support::ProgramResult Run(const std::string& dataDir) const {
    std::ofstream(_dir.Path() / "script.txt") << _script << "quit\n";
    // Offline: no time services, no reachable sheets; the demo ad SDK asks
    // for consent at once and plays short ads.
    std::ofstream(_dir.Path() / "offline.json") << R"({
      "UrlTimeServer": [],
      "SheetsDocumentId": "test", "SheetsServiceBase": "http://127.0.0.1:9",
      "Ads": {"Wrapper": "demo", "Demo": {"InitializeSeconds": 0.02, "ConsentDialogState": "applies",
              "InterstitialLoadSeconds": 0.5, "RewardedLoadSeconds": 0.5,
              "InterstitialSeconds": 0.5, "RewardedSeconds": 0.5}}})";
    // Frames of 50 ms (20 a second): what a slow phone draws, and as fine as
    // taps and waits of a tenth of a second need.
    return test_support::RunGame({"--headless", "--fixed-dt", "0.05", "--seed", "7", "--data-dir", dataDir, "--config",
                                  (_dir.Path() / "offline.json").string(), "--script",
                                  (_dir.Path() / "script.txt").string()});
  }

 private:
  const test_support::TempDir& _dir;
  fs::path _shots;
  std::string _script;
};

json Tutor(const json& state) { return state.is_object() ? state["TutorManager"] : json(); }
json Shown(const json& state) { return state.is_object() ? state["TutorController"]["Shown"] : json(); }
int Coins(const json& state) { return state["EconomyManager"]["Coins"]; }
int Energy(const json& state) { return state["SlotManager"]["Energy"]; }
int Shields(const json& state) { return state["MapManager"]["Shields"]; }

// A spin: the dumps of the state before and after it.
struct SpinDumps {
  std::string before, after;
};

// Taps the spin button `count` times, waiting `wait` seconds each time for
// the reels to settle and the prize to be paid (after the tutorial a coin
// prize may bring an interstitial ad, which pauses the machine a while),
// and dumps the state after each spin.
void Spins(Session& session, std::vector<SpinDumps>& spins, const std::string& before, int count, double wait = 5.5) {
  std::string last = before;
  for (int i = 0; i < count; ++i) {
    const std::string name = "spin_" + std::to_string(spins.size() + 1);
    session.TapNode("spin_button").Wait(wait).Dump(name);
    spins.push_back({last, name});
    last = name;
  }
}

// What a spin paid, read from the prize shown above the reels: a coin
// amount, "N Spins" of energy, "N Shield(s)", "Attack" (paid by the attack
// that follows), or nothing.
struct Paid {
  int coins = 0, energy = 0, shields = 0;
  bool known = true;
};

Paid ReadPrize(const std::string& text) {
  std::smatch m;
  if (text.empty() || text == "Attack") return {};
  if (std::regex_match(text, m, std::regex(R"((\d+))"))) return {.coins = std::stoi(m[1])};
  if (std::regex_match(text, m, std::regex(R"((\d+) Spins?)"))) return {.energy = std::stoi(m[1])};
  if (std::regex_match(text, m, std::regex(R"((\d+) Shields?)"))) return {.shields = std::stoi(m[1])};
  return {.known = false};
}

// Each spin took one bet of energy and paid exactly the prize it showed.
void ExpectSpinsPaidWhatTheyShowed(const Session& s, const std::vector<SpinDumps>& spins) {
  for (const SpinDumps& spin : spins) {
    const json before = s.State(spin.before);
    const json after = s.State(spin.after);
    ASSERT_TRUE(before.is_object() && after.is_object()) << spin.after;
    EXPECT_EQ(after["SlotManager"]["GlobalSpinsCount"].get<int>(),
              before["SlotManager"]["GlobalSpinsCount"].get<int>() + 1)
        << spin.after << ": the tap spun the reels once";
    const std::string shown = after["SlotMachine"]["LastPrize"];
    const Paid paid = ReadPrize(shown);
    ASSERT_TRUE(paid.known) << spin.after << " showed a prize this session does not play: " << shown;
    const int bet = before["EconomyManager"]["Multi"];
    EXPECT_EQ(Coins(after), Coins(before) + paid.coins) << spin.after << " showed " << shown;
    EXPECT_EQ(Energy(after), Energy(before) - bet + paid.energy) << spin.after << " showed " << shown;
    EXPECT_EQ(Shields(after), std::min(3, Shields(before) + paid.shields)) << spin.after << " showed " << shown;
  }
}

struct Box {
  double x, y, w, h;
  double cx() const { return x + w / 2; }
  double cy() const { return y + h / 2; }
};

// The active nodes whose last path segment matches `name`.
std::vector<Box> Nodes(const json& state, const std::string& name) {
  std::vector<Box> found;
  const std::regex last("(^|.*/)" + name);
  for (const json& node : state["Scene"]) {
    const std::string path = node["Path"];
    if (!std::regex_match(path, last)) continue;
    const json& r = node["Rect"];
    found.push_back({r[0], r[1], r[2], r[3]});
  }
  return found;
}

// Step `step`'s glow rings sit each on one of `controls` (node names, as
// patterns), on screen, centred on it and around it.
void ExpectStepLightsUp(const json& state, int step, const std::vector<std::string>& controls) {
  const std::vector<Box> rings = Nodes(state, "tutor_step_" + std::to_string(step) + "/highlight");
  EXPECT_EQ(rings.size(), controls.size()) << "step " << step;
  for (const std::string& control : controls) {
    bool lit = false;
    for (const Box& node : Nodes(state, control)) {
      const bool onScreen = node.cx() > 0 && node.cx() < 1080 && node.cy() > 0 && node.cy() < 1920;
      for (const Box& ring : rings) {
        lit = lit || (onScreen && std::fabs(ring.cx() - node.cx()) < 2 && std::fabs(ring.cy() - node.cy()) < 2 &&
                      ring.w > node.w && ring.h > node.h);
      }
    }
    EXPECT_TRUE(lit) << "step " << step << ": no glow ring on a visible " << control;
  }
}

TEST(FirstSession, ANewPlayerIsLedThroughTheTutorialAndPlaysOnWithEveryPrizePaidAndKept) {
  test_support::TempDir dir;
  const std::string data = (dir.Path() / "data").string();
  Session s(dir);
  std::vector<SpinDumps> spins;

  s.Wait(1).Look("00_privacy");
  s.TapNode("privacy/window/panel/accept").Wait(2).Look("01_step0");
  s.TapNode("build_button").Wait(1.5).Look("02_step1");
  s.TapNode("upgrade_row_0_buy").Wait(4).Look("03_step2");
  s.TapNode("tutor_button_2").Wait(1).Look("04_step3");
  // On the map a finger moving down swipes towards the slot machine.
  s.Line("drag 540 700 540 1400 0.3").Wait(2).Look("05_step4");
  Spins(s, spins, "05_step4", 4);
  s.Look("06_step5");
  s.TapNode("tutor_button_5").Wait(6).Look("07_step6");
  s.TapNode("attack_target_0").Wait(4).Look("08_attack_result");
  s.TapNode("raid_finish_close").Wait(2.5).Look("09_step7");
  Spins(s, spins, "09_step7", 2);
  s.Look("10_step8");
  s.TapNode("tutor_button_8").Wait(1).Look("11_step9");
  Spins(s, spins, "11_step9", 2);
  s.Look("12_tutorial_done");

  // Playing on: ten spins, then down to the village (a finger moving up)
  // to buy the second building, and up past the machine to the wheel.
  Spins(s, spins, "12_tutorial_done", 10, 7.5);
  s.Look("13_ten_spins");
  s.Line("drag 540 1300 540 600 0.3").Wait(1.5).Look("14_village");
  s.TapNode("build_button").Wait(1).Look("15_upgrade_popup");
  s.TapNode("upgrade_row_1_buy").Wait(4).Look("16_bought");
  s.Line("drag 540 700 540 1400 0.3").Wait(1.5).Dump("17_slot");
  s.Line("drag 540 700 540 1400 0.3").Wait(1.5).Look("18_wheel");
  s.TapNode("wheel_start_button").Wait(0.2).Dump("19_wheel_turning");
  s.Wait(6).Look("20_wheel_paid");

  const auto first = s.Run(data);
  ASSERT_EQ(first.exit_code, 0) << first.output;

  // The tutorial: every step reached in turn, its overlay shown, its glow
  // rings on the controls it names.
  EXPECT_EQ(s.State("00_privacy")["PrivacyWindow"]["Shown"], true);
  const std::vector<std::pair<std::string, std::vector<std::string>>> steps = {
      {"01_step0", {"build_button"}},         {"02_step1", {"upgrade_row_\\d_buy"}},
      {"03_step2", {"star_counter"}},         {"04_step3", {}},
      {"05_step4", {"spin_button"}},          {"06_step5", {}},
      {"07_step6", {"attack_target(_\\d)?"}}, {"09_step7", {"spin_button"}},
      {"10_step8", {"shield_panel"}},         {"11_step9", {"spin_button", "energy_bar"}}};
  for (size_t i = 0; i < steps.size(); ++i) {
    const json state = s.State(steps[i].first);
    ASSERT_TRUE(state.is_object()) << steps[i].first;
    EXPECT_EQ(Tutor(state)["IsActive"], true) << steps[i].first;
    EXPECT_EQ(Tutor(state)["IndexStep"], static_cast<int>(i)) << steps[i].first;
    EXPECT_EQ(Shown(state), json::array({static_cast<int>(i)})) << steps[i].first;
    ExpectStepLightsUp(state, static_cast<int>(i), steps[i].second);
  }
  EXPECT_EQ(s.State("07_step6")["RaidAttackSceneHelper"]["RivalOpen"], true);

  // What was played: the first building bought at its shown price, the
  // attack's coins, every spin's prize.
  const json step1 = s.State("02_step1");
  const json step2 = s.State("03_step2");
  EXPECT_EQ(Coins(step2), Coins(step1) - step1["MapManager"]["NextPrices"][0].get<int>());
  EXPECT_EQ(step2["MapManager"]["Levels"][0], 1);
  EXPECT_EQ(step2["EconomyManager"]["Stars"], 1);
  const int attackPaid = s.State("08_attack_result")["RaidFinishPopup"]["SoftReward"];
  EXPECT_GT(attackPaid, 0);
  EXPECT_EQ(Coins(s.State("09_step7")), Coins(s.State("07_step6")) + attackPaid);
  ExpectSpinsPaidWhatTheyShowed(s, spins);

  const json done = s.State("12_tutorial_done");
  EXPECT_EQ(Tutor(done)["IsActive"], false);
  EXPECT_EQ(Tutor(done)["IndexStep"], 10);
  EXPECT_EQ(Shown(done), json::array());
  EXPECT_TRUE(done["LockManager"]["Held"].empty()) << done["LockManager"];
  EXPECT_EQ(done["ScrollArea"]["Screen"], "Slot");

  // The purchase: the second building at the price its row showed, one
  // more star.
  const json popup = s.State("15_upgrade_popup");
  const json bought = s.State("16_bought");
  EXPECT_EQ(s.State("14_village")["ScrollArea"]["Screen"], "Game");
  EXPECT_EQ(Coins(popup), Coins(s.State("13_ten_spins")));
  EXPECT_EQ(Coins(bought), Coins(popup) - popup["MapManager"]["NextPrices"][1].get<int>());
  json levels = popup["MapManager"]["Levels"];
  levels[1] = levels[1].get<int>() + 1;
  EXPECT_EQ(bought["MapManager"]["Levels"], levels);
  EXPECT_EQ(bought["EconomyManager"]["Stars"], popup["EconomyManager"]["Stars"].get<int>() + 1);

  // The wheel pays the prize it stopped on.
  const json wheel = s.State("18_wheel");
  EXPECT_EQ(wheel["ScrollArea"]["Screen"], "Fortune");
  EXPECT_EQ(Coins(wheel), Coins(bought));
  const std::string prize = s.State("19_wheel_turning")["WheelFortuneMachine"]["PrizeText"];
  ASSERT_TRUE(std::regex_match(prize, std::regex(R"(\d+)"))) << prize;
  const json end = s.State("20_wheel_paid");
  EXPECT_EQ(Coins(end), Coins(bought) + std::stoi(prize));

  // The end: the tutorial finished, no lock held, the energy the spins left,
  // a star for each level built.
  EXPECT_EQ(Tutor(end)["IsActive"], false);
  EXPECT_EQ(Tutor(end)["IsFirstTutorFinish"], true);
  EXPECT_TRUE(end["LockManager"]["Held"].empty()) << end["LockManager"];
  EXPECT_EQ(Energy(end), Energy(s.State(spins.back().after)));
  EXPECT_EQ(end["MapManager"]["Levels"], levels);
  EXPECT_EQ(end["EconomyManager"]["Stars"], 2);

  // The progress survives a restart; the tutorial does not come back and no
  // lock is held. The rivals' first simulated attack comes with this start:
  // it takes shields first, then knocks buildings a level down (marked
  // broken), each with its star.
  test_support::TempDir again;
  Session restart(again);
  restart.Wait(1).Look("21_restart");
  const auto second = restart.Run(data);
  ASSERT_EQ(second.exit_code, 0) << second.output;
  const json after = restart.State("21_restart");
  EXPECT_EQ(Coins(after), Coins(end));
  EXPECT_EQ(Energy(after), Energy(end));
  int drops = 0;
  for (size_t i = 0; i < 5; ++i) {
    const int before = end["MapManager"]["Levels"][i];
    const int now = after["MapManager"]["Levels"][i];
    if (now != before) {
      EXPECT_EQ(now, before - 1) << i;
      EXPECT_EQ(after["MapManager"]["Broken"][i], true) << i;
      ++drops;
    }
  }
  EXPECT_EQ(after["EconomyManager"]["Stars"], end["EconomyManager"]["Stars"].get<int>() - drops);
  EXPECT_LE(Shields(after), Shields(end));
  if (drops > 0) {
    EXPECT_EQ(Shields(after), 0) << "buildings are hit only once the shields are gone";
  }
  EXPECT_EQ(Tutor(after)["IsActive"], false);
  EXPECT_EQ(Tutor(after)["IsFirstTutorFinish"], true);
  // When the rivals came, their news is up (holding its own lock) before
  // play goes on; nothing else is held.
  const bool rivalsCame = !after["MapManager"]["AttackNews"].is_null();
  EXPECT_EQ(after["AttackNews"]["Open"], rivalsCame) << after["MapManager"];
  json held = after["LockManager"]["Held"];
  if (rivalsCame) held.erase("Tavrix::AttackNewsPopup");
  EXPECT_TRUE(held.empty()) << after["LockManager"];
}

}  // namespace
}  // namespace tutor_test
