// The rating prompt in the real program, when a map completes: two quick
// purchases of the last levels put neither the prompt over the map-complete
// popup nor that popup under the prompt (the prompt is dropped). Escape taps
// the popup's CONTINUE.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "support/scripted_rig.h"

namespace {

using nlohmann::json;

TEST(RatingPromptRun, TheLastTwoLevelsBoughtQuicklyShowTheMapCompletePopupAlone) {
  test_support::ScriptedGame game;
  ASSERT_TRUE(game.SkipIntro());
  // Thirteen of the first map's fifteen levels: both purchases pass the
  // prompt's threshold of ten. A purchase closes the popup, so the second
  // one opens it again.
  ASSERT_TRUE(game.EditSave("MapSaveData", [](json& r) {
    r["BuildingsProgress"] = json::array({3, 3, 3, 3, 1});
    r["DateTimeLastAttack"] = r["DateTimeLastStartMap"];
  }));
  ASSERT_TRUE(game.EditSave("EconomySaveData", [](json& r) { r["_softMoney"] = 5000000; }));
  std::string script = "frames 3\ndrag 540 1300 540 600 0.3\nwait 0.8\ntap-node build_button\nwait 0.5\n"
                       "tap-node upgrade_row_4_buy\nwait 0.3\ntap-node build_button\nwait 0.5\n"
                       "tap-node upgrade_row_4_buy\n";
  for (const char* at : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"})
    script += "wait 0.5\ndump " + game.At(std::string(at) + ".json") + "\n";
  script += "key escape\nframes 3\ndump " + game.At("continued.json") + "\nwait 6\ndump " + game.At("later.json") + "\n";
  const auto result = game.Run(script);
  ASSERT_EQ(result.exit_code, 0) << result.output;

  // From the purchases to 5.5 s after them (both showings, then the
  // finished village for 2 s): the prompt is never open while the map
  // completes.
  bool popupSeen = false;
  for (const char* at : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}) {
    const json dump = game.Dump(at);
    EXPECT_EQ(dump["RateUsWindow"]["Open"], false) << at << ": " << dump["MapManager"];
    popupSeen |= dump["MapScene"]["FinishPopupOpen"].get<bool>();
  }
  EXPECT_TRUE(popupSeen);
  const json last = game.Dump("k");
  EXPECT_EQ(last["MapManager"]["Map"], 1);
  EXPECT_EQ(last["MapScene"]["FinishPopupOpen"], true);

  const json continued = game.Dump("continued");
  EXPECT_EQ(continued["MapScene"]["FinishPopupOpen"], false) << "Escape taps CONTINUE";
  EXPECT_EQ(continued["MenuPanel"]["Open"], false) << "no menu over the popup";
  EXPECT_EQ(continued["MapScrollHelper"]["Shown"], true) << "the new map's unlock follows";
  // The prompts due while the map was completing were dropped, not kept for
  // later: the next upgrade asks again.
  EXPECT_EQ(game.Dump("later")["RateUsWindow"]["Open"], false);
  EXPECT_NE(result.output.find("Rate-us prompt dropped: the map is completing"), std::string::npos) << result.output;
}

}  // namespace
