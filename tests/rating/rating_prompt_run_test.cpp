// The rating prompt in the real program, when a map completes: two quick
// purchases of the last levels put neither the prompt over the map-complete
// popup nor that popup under the prompt. Escape taps the popup's CONTINUE.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/scripted_game.h"

namespace {

using nlohmann::json;

TEST(RatingPromptRun, TheLastTwoLevelsBoughtQuicklyShowTheMapCompletePopupAlone) {
  test_support::ScriptedGame game;
  ASSERT_TRUE(game.SkipIntro());
  // Thirteen of the first map's fifteen levels: both purchases pass the
  // prompt's threshold of ten.
  ASSERT_TRUE(game.EditSave("MapSaveData", [](json& r) {
    r["BuildingsProgress"] = json::array({3, 3, 3, 3, 1});
    r["DateTimeLastAttack"] = r["DateTimeLastStartMap"];
  }));
  ASSERT_TRUE(game.EditSave("EconomySaveData", [](json& r) { r["_softMoney"] = 5000000; }));
  std::string script = "frames 3\ndrag 300 900 900 950 0.3\nwait 0.8\ntap-node build_button\nwait 0.5\n"
                       "tap-node upgrade_row_4_buy\nwait 0.3\ntap-node upgrade_row_4_buy\n";
  for (const char* at : {"a", "b", "c", "d", "e"}) script += "wait 0.5\ndump " + game.At(std::string(at) + ".json") + "\n";
  script += "key escape\nframes 3\ndump " + game.At("continued.json") + "\nwait 6\ndump " + game.At("later.json") + "\n";
  const auto result = game.Run(script);
  ASSERT_EQ(result.exit_code, 0) << result.output;

  // From the purchases to 2.5 s after them: the prompt is never open while
  // the map completes.
  bool popupSeen = false;
  for (const char* at : {"a", "b", "c", "d", "e"}) {
    const json dump = game.Dump(at);
    EXPECT_EQ(dump["RateUsWindow"]["Open"], false) << at << ": " << dump["MapManager"];
    popupSeen |= dump["MapScene"]["finishPopupOpen"].get<bool>();
  }
  EXPECT_TRUE(popupSeen);
  const json e = game.Dump("e");
  EXPECT_EQ(e["MapManager"]["map"], 1);
  EXPECT_EQ(e["MapScene"]["finishPopupOpen"], true);

  const json continued = game.Dump("continued");
  EXPECT_EQ(continued["MapScene"]["finishPopupOpen"], false) << "Escape taps CONTINUE";
  EXPECT_EQ(continued["MenuPanel"]["Open"], false) << "no menu over the popup";
  EXPECT_EQ(continued["MapScrollHelper"]["shown"], true) << "the new map's unlock follows";
  // Once the new map's unlock is over, the prompt of the last purchase.
  EXPECT_EQ(game.Dump("later")["RateUsWindow"]["Open"], true);
}

}  // namespace
