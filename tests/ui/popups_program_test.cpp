// The reward popups, the settings window and the rate-us prompt in the built
// game, driven headless by scripts on seeded saves: what a player who runs
// short of energy or coins, switches the music off, or buys the tenth
// upgrade sees.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "support/fake_url_handler.h"
#include "support/program_runner.h"
#include "support/save_seed.h"
#include "support/scripted_rig.h"
#include "support/temp_dir.h"

namespace popups_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test_support::SceneNodeEndingWith;

class Game {
 public:
  Game() {
    // Offline, with the fake ad wrapper (every ad ready and shown at once).
    std::ofstream(dir.Path() / "config.json") << R"({"UrlTimeServer": [], "SheetsDocumentId": "test", "SheetsServiceBase": "http://127.0.0.1:9",
                                                   "Ads": {"Wrapper": "fake", "FakeShowsAds": true}})";
  }

  // Runs `script` after accepting the privacy terms (the fake wrapper asks at
  // every start); dumps and screenshots go to the test's directory.
  // Pages open with `handler` (a fake xdg-open), never a real browser.
  test_support::ProgramResult Run(const std::string& script) {
    std::ofstream(dir.Path() / "script.txt") << "wait 0.2\ntap-node privacy/window/panel/accept\n"
                                             << script << "\nquit\n";
    return test_support::RunGame({"--headless", "--fixed-dt", "0.02", "--seed", "3", "--data-dir", Data().string(),
                                  "--config", (dir.Path() / "config.json").string(), "--script",
                                  (dir.Path() / "script.txt").string()},
                                 {handler->PathEntry()});
  }
  // A first start (which writes the save and accepts the privacy terms),
  // then the tutorial marked as done.
  void StartAfterTutorial() {
    ASSERT_EQ(Run("wait 0.2").exit_code, 0);
    Seed("TutorSaveData", [](json& r) { r["Tutors"] = json::array({"FirstTutor"}); });
  }
  void Seed(const std::string& record, const std::function<void(json&)>& edit, const std::string& set = "SaveDatas") {
    ASSERT_TRUE(test_support::EditSaveRecord(Data() / "prefs.db", set, record, edit)) << record;
  }
  std::string Shot(const std::string& name) const { return (dir.Path() / (name + ".png")).string(); }
  std::string Dump(const std::string& name) const { return (dir.Path() / (name + ".json")).string(); }
  json State(const std::string& name) const {
    std::ifstream in(Dump(name));
    return in ? json::parse(in) : json();
  }
  fs::path Data() const { return dir.Path() / "data"; }

  test_support::TempDir dir;
  std::unique_ptr<test_support::FakeUrlHandler> handler = std::make_unique<test_support::FakeUrlHandler>(0);
};

// The text of the scene node whose path ends with `path` ("" when none).
std::string TextAt(const json& dump, const std::string& path) {
  const json* node = SceneNodeEndingWith(dump, path);
  return node != nullptr ? node->value("Text", "") : "";
}

TEST(PopupsProgram, ShortOfEnergyTheOfferShowsTheRefillAndTheVideoPaysFiveSpins) {
  Game game;
  game.StartAfterTutorial();
  game.Seed("SlotSaveData", [](json& r) { r["_energy"] = 2; });
  game.Seed("EconomySaveData", [](json& r) { r["Multi"] = 3; });
  const auto run = game.Run("wait 1\ntap-node spin_button\nwait 0.5\nscreenshot " + game.Shot("energy") + "\ndump " +
                            game.Dump("offer") + "\ntap-node energy_offer_watch\nframes 2\ndump " + game.Dump("flying") +
                            "\nwait 0.5\nscreenshot " + game.Shot("flying") + "\ndump " + game.Dump("paid") +
                            "\nwait 1\ndump " + game.Dump("landed"));
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const json offer = game.State("offer");
  EXPECT_EQ(offer["EnergyOfferPopUp"]["Open"], true);
  EXPECT_TRUE(std::regex_match(offer["EnergyOfferPopUp"]["Timer"].get<std::string>(),
                               std::regex("Wait 59:5\\d to get 5 spins\nor")))
      << offer["EnergyOfferPopUp"];
  EXPECT_TRUE(offer["LockManager"]["Held"].contains("Tavrix::Events::OpenEnergyOffer")) << offer["LockManager"];
  const json paid = game.State("paid");
  EXPECT_EQ(paid["EnergyOfferPopUp"]["Open"], false);
  EXPECT_EQ(paid["SlotManager"]["Energy"], 2 + 5) << paid["SlotManager"];
  EXPECT_FALSE(paid["LockManager"]["Held"].contains("Tavrix::Events::OpenEnergyOffer"));
  // The spins fly to the energy bar, whose counter counts up as they land.
  const json flying = game.State("flying");
  EXPECT_EQ(flying["SlotMachine"]["EnergyIncoming"], 5);
  EXPECT_EQ(TextAt(flying, "energy_bar/energy_count"), "2/50") << "nothing has landed yet";
  EXPECT_NE(SceneNodeEndingWith(flying, "/overlay/flights/flying_slot_symbol_energy"), nullptr);
  const json landed = game.State("landed");
  EXPECT_EQ(landed["SlotMachine"]["EnergyIncoming"], 0);
  EXPECT_EQ(TextAt(landed, "energy_bar/energy_count"), "7/50");
  EXPECT_EQ(SceneNodeEndingWith(landed, "/overlay/flights/flying_slot_symbol_energy"), nullptr);
}

TEST(PopupsProgram, WithTooFewCoinsTheUpgradePopupBringsTheCoinOffer) {
  Game game;
  game.StartAfterTutorial();
  game.Seed("EconomySaveData", [](json& r) { r["_softMoney"] = 10; });
  const auto run = game.Run("wait 1\ndrag 540 1300 540 600 0.3\nwait 1.5\ntap-node build_button\nwait 1\nscreenshot " +
                            game.Shot("coins") + "\ndump " + game.Dump("coins") + "\ntap-node coin_reward_watch\n" +
                            "frames 2\ndump " + game.Dump("flying") + "\nwait 0.8\nscreenshot " + game.Shot("counting") +
                            "\ndump " + game.Dump("counting") + "\nwait 1\ndump " + game.Dump("landed"));
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const json state = game.State("coins");
  EXPECT_EQ(state["CoinRewardPopUp"]["Open"], true) << run.output;
  EXPECT_EQ(state["CoinRewardPopUp"]["Count"], "+10000");
  EXPECT_EQ(state["BuildingUpgradePopup"]["Open"], true) << "the offer came over the build popup";

  // The video's coins fly to the village's counter in sight: the popups
  // step aside (no dimmed backdrop over the count), and the count goes up
  // as the coins land.
  const json flying = game.State("flying");
  EXPECT_EQ(flying["EconomyManager"]["Coins"], 10 + 10000);
  EXPECT_EQ(flying["BuildingUpgradePopup"]["Open"], false);
  EXPECT_EQ(flying["CoinRewardPopUp"]["Open"], false);
  EXPECT_EQ(TextAt(flying, "/header/counters/coins/count"), "10") << "nothing has landed yet";
  EXPECT_NE(SceneNodeEndingWith(flying, "/overlay/flights/flying_coin"), nullptr);
  const std::string counting = TextAt(game.State("counting"), "/header/counters/coins/count");
  ASSERT_FALSE(counting.empty());
  EXPECT_GT(std::stoi(counting), 10);
  EXPECT_LT(std::stoi(counting), 10010) << "the count follows the coins";
  const json landed = game.State("landed");
  EXPECT_EQ(TextAt(landed, "/header/counters/coins/count"), "10010");
  EXPECT_EQ(SceneNodeEndingWith(landed, "/overlay/flights/flying_coin"), nullptr);
}

TEST(PopupsProgram, MusicOffInTheSettingsStopsTheMusicVoice) {
  Game game;
  game.StartAfterTutorial();
  const auto run = game.Run("wait 1\ndump " + game.Dump("before") + "\ntap-node header/menu\nwait 1\ntap-node " +
                            "menu/settings\nwait 0.6\ntap-node setting_music_switch\nwait 0.5\nscreenshot " +
                            game.Shot("settings") + "\ndump " + game.Dump("after"));
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const json after = game.State("after");
  EXPECT_EQ(after["SettingWindow"]["Open"], true);
  EXPECT_EQ(after["SettingWindow"]["Music"], "Off");
  EXPECT_EQ(after["SettingManager"]["IsMusic"], false);
  EXPECT_EQ(after["SoundsManager"]["Music"]["Playing"], false);
}

TEST(PopupsProgram, TheTenthUpgradeAsksForARatingAndAcceptingHidesTheMenuButtonForGood) {
  Game game;
  game.StartAfterTutorial();
  // Nine levels built on the first map, coins for the tenth.
  // (The rivals' simulated attack, due after a long pause, is kept away.)
  game.Seed("MapSaveData", [](json& r) {
    r["BuildingsProgress"] = json::array({2, 2, 2, 2, 1});
    r["DateTimeLastAttack"] = r["DateTimeLastStartMap"];
  });
  game.Seed("EconomySaveData", [](json& r) { r["_softMoney"] = 5000000; });
  auto run = game.Run(
      "wait 1\ndrag 540 1300 540 600 0.3\nwait 1.5\ntap-node build_button\nwait 1\n"
      "tap-node upgrade_row_4_buy\nwait 0.3\ndump " +
      game.Dump("building") + "\nwait 4.7\nscreenshot " + game.Shot("rate") + "\ndump " + game.Dump("rate") +
      "\ntap-node rate_us_accept\nwait 0.5");
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const json building = game.State("building");
  EXPECT_EQ(building["MapManager"]["Levels"][4], 2) << "the tenth level is bought";
  EXPECT_EQ(building["RateUsWindow"]["Open"], false) << "the prompt waits for the upgrade's effect";
  const json rate = game.State("rate");
  EXPECT_EQ(rate["RateUsWindow"]["Open"], true) << run.output;
  EXPECT_NE(SceneNodeEndingWith(rate, "menu/rate_us_menu_button"), nullptr)
      << "the menu offers the prompt until accepted";

  EXPECT_EQ(game.handler->Opened(),
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.tavrix.reelhaven"});

  run = game.Run("wait 1\ndump " + game.Dump("restart"));
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const json restart = game.State("restart");
  EXPECT_EQ(restart["RateUsManager"]["IsRateUsAccept"], true) << restart["RateUsManager"];
  EXPECT_EQ(SceneNodeEndingWith(restart, "menu/rate_us_menu_button"), nullptr);
}

// On a device where nothing opens the store page, Accept says so in the
// prompt and keeps it, and the menu still offers it after a restart.
TEST(PopupsProgram, AStorePageThatCannotOpenKeepsThePromptAndSaysSo) {
  Game game;
  game.handler = std::make_unique<test_support::FakeUrlHandler>(3);
  game.StartAfterTutorial();
  auto run = game.Run("wait 1\ntap-node header/menu\nwait 1\ntap-node rate_us_menu_button\nwait 0.8\n"
                      "tap-node rate_us_accept\nwait 0.3\nscreenshot " +
                      game.Shot("failed") + "\ndump " + game.Dump("failed"));
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(game.handler->Opened().size(), 1u);
  EXPECT_NE(run.output.find("RateUsManager: cannot open the store page https://play.google.com/store/apps/"
                            "details?id=com.tavrix.reelhaven: no program on this device opens such an address"),
            std::string::npos)
      << run.output;
  const json failed = game.State("failed");
  EXPECT_EQ(failed["RateUsWindow"]["Open"], true);
  EXPECT_EQ(failed["RateUsWindow"]["PageFailed"], true);
  EXPECT_EQ(failed["RateUsManager"]["IsRateUsAccept"], false);
  const json* body = SceneNodeEndingWith(failed, "rate_us_window/panel/body");
  ASSERT_NE(body, nullptr);
  EXPECT_NE((*body)["Text"].get<std::string>().find("could not be opened"), std::string::npos) << *body;

  run = game.Run("wait 1\ndump " + game.Dump("restart"));
  ASSERT_EQ(run.exit_code, 0) << run.output;
  EXPECT_NE(SceneNodeEndingWith(game.State("restart"), "menu/rate_us_menu_button"), nullptr);
}

}  // namespace
}  // namespace popups_test
