// A new player's first session, played by the built game headless from a
// fresh data directory: the privacy window, then the tutorial driven only by
// taps on the controls its overlays point at, a swipe and waits, through the
// attack on a rival village to the tutorial's end. A second run on the same data directory must
// show the same progress.
//
// With REELHAVEN_SHOTS_DIR set, the screenshots (one per tutorial step and
// per screen) are kept there for a look.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace tutor_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every tutorial step reached: the step index and its overlay shown.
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
  // A screenshot and a state dump under `name`.
  Session& Look(const std::string& name) {
    Line("screenshot " + (_shots / (name + ".png")).string());
    return Line("dump " + (_dir.Path() / (name + ".json")).string());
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
      "SheetsServiceBase": "http://127.0.0.1:9",
      "Ads": {"Wrapper": "demo", "Demo": {"InitializeSeconds": 0.02, "ConsentDialogState": "applies",
              "InterstitialLoadSeconds": 0.5, "RewardedLoadSeconds": 0.5,
              "InterstitialSeconds": 0.5, "RewardedSeconds": 0.5}}})";
    return test_support::RunGame({"--headless", "--fixed-dt", "0.02", "--seed", "7", "--data-dir", dataDir, "--config",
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

// Taps the spin button and waits until the reels have settled and the prize
// has been shown.
void Spin(Session& session) { session.TapNode("spin_button").Wait(5.5); }

TEST(FirstSession, ANewPlayerIsLedThroughTheWholeTutorialByTappingWhatItPointsAt) {
  test_support::TempDir dir;
  const std::string data = (dir.Path() / "data").string();
  Session s(dir);

  s.Wait(1).Look("00_privacy");
  s.TapNode("privacy/window/panel/accept").Wait(2).Look("01_step0");
  s.TapNode("build_button").Wait(1.5).Look("02_step1");
  s.TapNode("upgrade_row_0_buy").Wait(4).Look("03_step2");
  s.TapNode("tutor_button_2").Wait(1).Look("04_step3");
  // On the map a finger moving down swipes towards the slot machine.
  s.Line("drag 540 700 540 1400 0.3").Wait(2).Look("05_step4");
  for (int i = 0; i < 4; ++i) Spin(s);
  s.Look("06_step5");
  s.TapNode("tutor_button_5").Wait(6).Look("07_step6");
  s.TapNode("attack_target_0").Wait(4).Look("08_attack_result");
  s.TapNode("raid_finish_close").Wait(2.5).Look("09_step7");
  for (int i = 0; i < 2; ++i) Spin(s);
  s.Look("10_step8");
  s.TapNode("tutor_button_8").Wait(1).Look("11_step9");
  for (int i = 0; i < 2; ++i) Spin(s);
  s.Look("12_tutorial_done");

  const auto first = s.Run(data);
  ASSERT_EQ(first.exit_code, 0) << first.output;

  EXPECT_EQ(s.State("00_privacy")["PrivacyWindow"]["Shown"], true);
  const std::vector<std::string> steps = {"01_step0", "02_step1", "03_step2", "04_step3", "05_step4",
                                          "06_step5", "07_step6", "09_step7", "10_step8", "11_step9"};
  for (size_t i = 0; i < steps.size(); ++i) {
    const json state = s.State(steps[i]);
    EXPECT_EQ(Tutor(state)["IsActive"], true) << steps[i];
    EXPECT_EQ(Tutor(state)["IndexStep"], static_cast<int>(i)) << steps[i];
    EXPECT_EQ(Shown(state), json::array({static_cast<int>(i)})) << steps[i];
  }
  EXPECT_EQ(s.State("07_step6")["RaidAttackSceneHelper"]["RivalOpen"], true);
  // The end: the tutorial finished, no lock held, and what was played: the
  // first building bought with the tutorial's coins and its star, eight
  // spins of energy (the last one won energy back), the slot screen.
  const json attack = s.State("12_tutorial_done");
  EXPECT_EQ(Tutor(attack)["IsActive"], false);
  EXPECT_EQ(Tutor(attack)["IndexStep"], 10);
  EXPECT_EQ(Shown(attack), json::array());
  EXPECT_TRUE(attack["LockManager"]["Held"].empty()) << attack["LockManager"];
  EXPECT_EQ(attack["MapManager"]["levels"][0], 1) << attack["MapManager"];
  EXPECT_EQ(attack["EconomyManager"]["stars"], 1);
  EXPECT_GT(attack["SlotManager"]["Energy"].get<int>(), 50 - 8);
  EXPECT_EQ(attack["ScrollArea"]["Screen"], "Slot");

  // The progress survives a restart; the interrupted tutorial is not resumed
  // and holds no lock. (The rivals' simulated attack of a start may have
  // broken the building and taken its star: a hit building is one level
  // down and marked broken.)
  test_support::TempDir again;
  Session restart(again);
  restart.Wait(1).Look("08_restart");
  const auto second = restart.Run(data);
  ASSERT_EQ(second.exit_code, 0) << second.output;
  const json after = restart.State("08_restart");
  EXPECT_EQ(after["EconomyManager"]["coins"], attack["EconomyManager"]["coins"]);
  int levels = 0;
  for (size_t i = 0; i < 5; ++i) {
    const int before = attack["MapManager"]["levels"][i];
    const int now = after["MapManager"]["levels"][i];
    levels += now;
    if (now != before) {
      EXPECT_EQ(now, before - 1) << i;
      EXPECT_EQ(after["MapManager"]["broken"][i], true) << i;
    }
  }
  EXPECT_EQ(after["EconomyManager"]["stars"], levels);
  EXPECT_EQ(Tutor(after)["IsActive"], false);
  EXPECT_EQ(Tutor(after)["IsFirstTutorFinish"], true);
  EXPECT_TRUE(after["LockManager"]["Held"].empty()) << after["LockManager"];
}

}  // namespace
}  // namespace tutor_test
