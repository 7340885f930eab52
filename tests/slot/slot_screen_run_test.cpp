// The slot screen in the real program: scripted runs on a seeded store
// (tutorial done, offline), read back through the state dump.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "engine/store/key_value_store.h"
#include "engine/store/open_key_value_store.h"
#include "support/program_runner.h"
#include "support/save_seed.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;
using test_support::TempDir;

// Script coordinates of the spin button (top-left origin, y down).
constexpr const char* SPIN_BUTTON = "670 1660";

class SlotScreenRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir.Path() / "offline.json") << R"({"UrlTimeServer": []})";
    // A first run writes the store; then the tutorial counts as done.
    ASSERT_EQ(Run("frames 2\n").exit_code, 0);
    ASSERT_TRUE(test_support::EditSaveRecord(dir.Path() / "data" / "prefs.db", "SaveDatas", "TutorSaveData",
                                             [](json& r) { r["Tutors"] = json::array({"FirstTutor"}); }));
    // The privacy question was answered: its window stays closed.
    engine::OpenKeyValueStore(std::filesystem::path(dir.Path() / "data"))->SetInt("PrivacyAccepted", 1);
  }
  test_support::ProgramResult Run(const std::string& script) {
    std::ofstream(dir.Path() / "script.txt") << script;
    return test_support::RunGame({"--headless", "--fixed-dt", "0.02", "--seed", "3", "--data-dir",
                                  (dir.Path() / "data").string(), "--config", (dir.Path() / "offline.json").string(),
                                  "--script", (dir.Path() / "script.txt").string()});
  }
  json Dump(const std::string& name) {
    std::ifstream in(dir.Path() / (name + ".json"));
    return json::parse(in);
  }
  std::string At(const std::string& name) { return (dir.Path() / name).string(); }

  TempDir dir;
};

TEST_F(SlotScreenRun, TapSpinsStopsOnTheDrawnIndexesAndAHoldSpinsByItself) {
  const std::string script = "frames 5\ntap-node spin_button\ndump " + At("spin.json") + "\nwait 4.5\ndump " +
                             At("stopped.json") + "\npress " + SPIN_BUTTON + "\nwait 1.2\nrelease " + SPIN_BUTTON +
                             "\nwait 0.1\ndump " + At("auto.json") + "\nwait 5\ndump " + At("next.json") +
                             "\ntap-node spin_button\nframes 1\ndump " + At("tapped.json") + "\n";
  const auto result = Run(script);
  ASSERT_EQ(result.exit_code, 0) << result.output;

  const json spin = Dump("spin");
  EXPECT_EQ(spin["SlotMachine"]["IsWork"], true);
  EXPECT_EQ(spin["SlotManager"]["Energy"], 49);
  bool workSlot = false;
  for (const auto& voice : spin["SoundsManager"]["playing"])
    workSlot |= voice.dump().find("WorkSlot") != std::string::npos;
  EXPECT_TRUE(workSlot) << spin["SoundsManager"].dump();

  const json stopped = Dump("stopped")["SlotMachine"];
  EXPECT_EQ(stopped["IsWork"], false);
  for (const auto& reel : stopped["Reels"]) {
    EXPECT_EQ(reel["Turning"], false);
    EXPECT_EQ(reel["IndexOnLine"], reel["TargetIndex"]);
  }

  const json automatic = Dump("auto")["SlotMachine"];
  EXPECT_EQ(automatic["IsAutoSlot"], true);
  EXPECT_EQ(automatic["SpinText"], "Stop");
  // The spins after the held one run with halved reel times.
  const json next = Dump("next");
  EXPECT_GE(next["SlotManager"]["GlobalSpinsCount"].get<int>(), 3);
  EXPECT_NEAR(next["SlotMachine"]["Reels"][0]["Duration"].get<double>(), 0.65, 1e-4);
  EXPECT_NEAR(next["SlotMachine"]["Reels"][2]["Duration"].get<double>(), 0.85, 1e-4);
  const json tapped = Dump("tapped")["SlotMachine"];
  EXPECT_EQ(tapped["IsAutoSlot"], false);
  EXPECT_EQ(tapped["SpinText"], "Spin");
}

TEST_F(SlotScreenRun, SpaceSpinsAndAFocusLossDuringAHoldStartsNoAutomaticSpins) {
  const std::string script = "frames 5\nkey space\nframes 2\ndump " + At("key.json") + "\nwait 4.5\npress " +
                             SPIN_BUTTON + "\nframes 2\nfocus-lost\nwait 1.5\ndump " + At("focus.json") + "\n";
  const auto result = Run(script);
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_EQ(Dump("key")["SlotMachine"]["IsWork"], true);
  const json focus = Dump("focus");
  EXPECT_EQ(focus["SlotMachine"]["IsAutoSlot"], false);
  EXPECT_EQ(focus["SlotManager"]["GlobalSpinsCount"], 2);
}

TEST_F(SlotScreenRun, EnergyShortForTheBetOffersEnergyAndTheMapPicksTheLook) {
  ASSERT_TRUE(test_support::EditSaveRecord(dir.Path() / "data" / "prefs.db", "SaveDatas", "SlotSaveData",
                                           [](json& r) { r["_energy"] = 2; }));
  ASSERT_TRUE(test_support::EditSaveRecord(dir.Path() / "data" / "prefs.db", "SaveDatas", "EconomySaveData",
                                           [](json& r) { r["Multi"] = 3; }));
  ASSERT_TRUE(test_support::EditSaveRecord(dir.Path() / "data" / "prefs.db", "SaveDatas", "MapSaveData",
                                           [](json& r) { r["CurrentMap"] = 1; }));
  const auto result = Run("frames 5\ntap-node spin_button\nframes 2\ndump " + At("short.json") + "\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const json state = Dump("short");
  EXPECT_EQ(state["SlotMachine"]["Body"], "SlotMachineVisual_1");
  EXPECT_EQ(state["SlotMachine"]["IsWork"], false);
  EXPECT_EQ(state["SlotManager"]["Energy"], 2);
  EXPECT_EQ(state["EnergyOfferPopUp"]["Open"], true);
}

}  // namespace
