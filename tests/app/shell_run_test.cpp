// The game's frame driven headless by scripts: the screens, the menu, the
// privacy window, the notch and the picture manifest, seen through the
// state dump as a player's taps and swipes move them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/open_key_value_store.h"
#include "support/scripted_rig.h"

namespace {

using test_support::SceneNode;
using test_support::ScriptedGame;

TEST(ShellRun, SwipesMenuAndSettingsAsAPlayerDoesThem) {
  ScriptedGame game;
  ASSERT_TRUE(game.SkipIntro());
  const std::string d = game.At("");
  const auto result = game.Run("frames 3\ndump " + d +
                               "start.json\n"
                               "drag 540 700 540 1300 0.3\nwait 0.8\ndump " +
                               d +
                               "fortune.json\n"
                               "drag 540 1300 540 700 0.3\nwait 0.8\n"
                               "drag 300 900 900 950 0.3\nwait 0.8\ndump " +
                               d +
                               "game.json\n"
                               "drag 540 900 540 904 0.1\nwait 0.8\ndump " +
                               d +
                               "short.json\n"
                               "tap-node header/menu\nwait 0.8\ndump " +
                               d +
                               "menu.json\n"
                               "tap-node menu/settings\nwait 0.4\ndump " +
                               d +
                               "settings.json\n"
                               "key escape\nwait 0.4\nkey up\nwait 0.8\ndump " +
                               d + "key.json\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_EQ(result.output.find("Cannot draw"), std::string::npos) << "every picture is in the manifest";
  EXPECT_NE(result.output.find("Preloaded"), std::string::npos);
  const auto start = game.Dump("start");
  EXPECT_EQ(start["ScrollArea"]["Screen"], "Slot");
  EXPECT_EQ(game.Dump("fortune")["ScrollArea"]["Screen"], "Fortune");
  EXPECT_EQ(game.Dump("game")["ScrollArea"]["Screen"], "Game");
  // The header's counters on every screen: the coins (the one place they
  // show) and the stars, each icon clear of the other counter.
  for (const char* screen : {"start", "fortune", "game"}) {
    SCOPED_TRACE(screen);
    const auto dump = game.Dump(screen);
    EXPECT_EQ(dump["HeaderCoins"]["Shown"], true);
    EXPECT_EQ(SceneNode(dump, "/header/counters/coins/count")["Text"],
              std::to_string(dump["HeaderCoins"]["Coins"].get<int>()));
    EXPECT_EQ(SceneNode(dump, "/header/counters/star_counter/count")["Text"],
              std::to_string(dump["EconomyManager"]["Stars"].get<int>()));
    const auto coins = SceneNode(dump, "/header/counters/coins")["Rect"];
    const auto starIcon = SceneNode(dump, "/header/counters/star_counter/icon")["Rect"];
    ASSERT_TRUE(coins.is_array() && starIcon.is_array());
    EXPECT_GE(starIcon[0].get<double>() - (coins[0].get<double>() + coins[2].get<double>()), 40);
    for (const auto& node : dump["Scene"]) {
      const std::string path = node["Path"];
      EXPECT_TRUE(path.find("coin_counter") == std::string::npos && path.find("map_hud/star_counter") == std::string::npos)
          << path << ": a second counter";
    }
  }
  // The build button's hammer lies on its face, under its badge.
  const auto village = game.Dump("game");
  const auto button = SceneNode(village, "/screens/column/game/map_hud/build_button")["Rect"];
  const auto hammer = SceneNode(village, "/screens/column/game/map_hud/build_button/hammer")["Rect"];
  ASSERT_TRUE(button.is_array() && hammer.is_array());
  const double hx = hammer[0].get<double>() + hammer[2].get<double>() / 2;
  const double hy = hammer[1].get<double>() + hammer[3].get<double>() / 2;
  EXPECT_TRUE(hx > button[0].get<double>() && hx < button[0].get<double>() + button[2].get<double>() &&
              hy > button[1].get<double>() && hy < button[1].get<double>() + button[3].get<double>())
      << "the hammer sits on the button";
  int hammerAt = -1, badgeAt = -1;
  for (size_t k = 0; k < village["Scene"].size(); ++k) {
    const std::string path = village["Scene"][k]["Path"];
    if (path.ends_with("build_button/hammer")) hammerAt = static_cast<int>(k);
    if (path.ends_with("build_button/badge")) badgeAt = static_cast<int>(k);
  }
  ASSERT_GE(badgeAt, 0) << "70000 coins buy the first building";
  EXPECT_LT(hammerAt, badgeAt) << "the badge is drawn over the hammer";
  const auto short_swipe = game.Dump("short");
  EXPECT_EQ(short_swipe["ScrollArea"]["Screen"], "Game");
  EXPECT_EQ(short_swipe["ScrollArea"]["PosY"], 0);
  const auto menu = game.Dump("menu")["MenuPanel"];
  EXPECT_EQ(menu["Open"], true);
  EXPECT_NEAR(menu["X"].get<double>(), -0.1 * menu["Width"].get<double>(), 0.01);
  const auto settings = game.Dump("settings");
  EXPECT_EQ(settings["MenuPanel"]["Open"], false);
  EXPECT_EQ(settings["MenuPanel"]["X"], -settings["MenuPanel"]["Width"].get<double>());
  EXPECT_FALSE(SceneNode(settings, "/overlay/windows/settings").is_null()) << "the settings host is active";
  // Escape closes the settings window; then the up key moves as a downward
  // finger would.
  const auto key = game.Dump("key");
  EXPECT_TRUE(SceneNode(key, "/overlay/windows/settings").is_null()) << "Escape closed the settings window";
  EXPECT_EQ(key["ScrollArea"]["Screen"], "Slot") << "the up key moves as a downward finger";
}

// The rectangle [x, y, w, h] of an active node (the test fails without it).
std::vector<double> RectOf(const nlohmann::json& dump, const std::string& path) {
  const auto node = SceneNode(dump, path);
  EXPECT_FALSE(node.is_null()) << path << " is not shown";
  return node.is_null() ? std::vector<double>{0, 0, 0, 0} : node["Rect"].get<std::vector<double>>();
}

TEST(ShellRun, TheMenusMapButtonOpensTheCarouselAndClosesTheMenu) {
  ScriptedGame game;
  ASSERT_TRUE(game.SkipIntro());
  const std::string d = game.At("");
  const auto result = game.Run("frames 3\ntap-node header/menu\nwait 0.8\ndump " + d +
                               "menu.json\n"
                               "tap-node menu/map\nwait 0.5\ndump " +
                               d +
                               "carousel.json\n"
                               "key escape\nwait 0.3\ndump " +
                               d + "closed.json\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const auto menu = game.Dump("menu");
  ASSERT_EQ(menu["MenuPanel"]["Open"], true);
  EXPECT_EQ(menu["MapScrollHelper"]["Shown"], false);
  // Title, map, settings and rate-us from the top down, none over the next.
  const std::string m = "/overlay/windows/menu/";
  double bottom = 0;
  for (const char* name : {"title", "map", "settings", "rate_us_menu_button"}) {
    const auto rect = RectOf(menu, m + name);
    EXPECT_GE(rect[1], bottom) << name << " overlaps the one above it";
    bottom = rect[1] + rect[3];
  }
  const auto carousel = game.Dump("carousel");
  EXPECT_EQ(carousel["MapScrollHelper"]["Shown"], true);
  EXPECT_EQ(carousel["MenuPanel"]["Open"], false);
  EXPECT_FALSE(SceneNode(carousel, "/overlay/windows/map_carousel/carousel_list").is_null());
  EXPECT_EQ(game.Dump("closed")["MapScrollHelper"]["Shown"], false) << "escape closes the carousel";
}

TEST(ShellRun, TheWheelButtonAndItsBadgeDrawOverTheSlotMachine) {
  ScriptedGame game;
  ASSERT_TRUE(game.SkipIntro());
  const auto result = game.Run("frames 3\ndump " + game.At("slot.json") + "\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const auto dump = game.Dump("slot");
  // "Scene" lists the active nodes in draw order.
  const std::string machine = "/screens/column/slot/slot_machine";
  const std::string button = "/screens/column/slot/to_fortune";
  int last_machine = -1, first_button = -1, badge = -1;
  for (int i = 0; i < static_cast<int>(dump["Scene"].size()); ++i) {
    const std::string path = dump["Scene"][i]["Path"];
    if (path.rfind(machine, 0) == 0) last_machine = i;
    if (path == button && first_button < 0) first_button = i;
    if (path == button + "/daily_bonus_badge") badge = i;
  }
  ASSERT_GE(last_machine, 0);
  EXPECT_GT(first_button, last_machine);
  EXPECT_GT(badge, last_machine) << "a free spin waits: the badge is shown, over the machine";
}

TEST(ShellRun, TheNotchPushesTheHeaderAndTheScreensIntoTheSafeArea) {
  ScriptedGame game;
  ASSERT_TRUE(game.SkipIntro());
  // 96 window pixels of a 540 x 960 window are 192 reference units.
  const auto result = game.Run("frames 3\ndump " + game.At("notch.json") + "\n", {"--safe-top", "96"});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const auto dump = game.Dump("notch");
  EXPECT_NEAR(SceneNode(dump, "/header/bar")["Rect"][1].get<double>(), 192, 0.5);
  // The column fits the safe area: the slot screen stands where it stands
  // without a notch and starts below it; its background reaches up behind.
  EXPECT_NEAR(dump["ScrollArea"]["PosY"].get<double>(), -2620, 0.5);
  EXPECT_NEAR(SceneNode(dump, "/screens/column/slot")["Rect"][1].get<double>(), 192, 0.5);
  EXPECT_NEAR(SceneNode(dump, "/screens/column/slot/slot_background")["Rect"][1].get<double>(), 0, 0.5);
}

TEST(ShellRun, AFirstRunAsksForConsentAndAcceptIsStored) {
  ScriptedGame game;
  const std::string d = game.At("");
  // The demo SDK starts (and asks) after 1.5 s.
  const auto result =
      game.Run("wait 2\ndump " + d + "asked.json\ntap-node privacy/window/panel/accept\nwait 0.4\ndump " + d +
               "accepted.json\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const auto asked = game.Dump("asked");
  EXPECT_EQ(asked["PrivacyWindow"]["Shown"], true);
  const auto accepted = game.Dump("accepted");
  EXPECT_EQ(accepted["PrivacyWindow"]["Shown"], false);
  EXPECT_EQ(accepted["TutorManager"]["IsActive"], true);
  auto store = engine::OpenKeyValueStore(game.DataDir());
  EXPECT_EQ(store->GetInt("PrivacyAccepted"), 1);
}

TEST(ShellRun, FocusLossLetsGoOfAHeldPress) {
  ScriptedGame game;
  ASSERT_TRUE(game.SkipIntro());
  // A press on the header's menu button whose release never comes: the focus
  // loss lets go of it, so the late release is no click.
  const auto result = game.Run("frames 3\npress 95 85\nfocus-lost\nfocus-gained\nrelease 95 85\nwait 0.8\ndump " +
                               game.At("focus.json") + "\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  // Press and release hit the same point, which would otherwise be a click that opens the menu.
  // The 0.8 seconds before the dump give it the time to show.
  EXPECT_EQ(game.Dump("focus")["MenuPanel"]["Open"], false);
  EXPECT_NE(result.output.find("Focus lost"), std::string::npos);
}

}  // namespace
