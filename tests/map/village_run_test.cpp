// The village in the real program: scripted runs on a seeded store (tutorial
// done, offline) that swipe to the map, buy from the upgrade popup, finish a
// map and open the carousel, read back through the state dump.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "support/scripted_rig.h"

namespace map_test {
namespace {

using nlohmann::json;
using test_support::SceneNodeEndingWith;

// The village lies below the slot screen: a finger moving straight up brings
// it into view.
constexpr const char* TO_VILLAGE = "frames 3\ndrag 540 1300 540 600 0.3\nwait 0.8\n";
// Opens the map screen and the upgrade popup on it.
const std::string OPEN_POPUP = std::string(TO_VILLAGE) + "tap-node build_button\nwait 0.5\n";

class VillageRun : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game.SkipIntro()); }
  // The village of map `map` at `levels`, no attack due at the start.
  void SeedVillage(int map, std::vector<int> levels, std::vector<bool> broken, int coins) {
    ASSERT_TRUE(game.EditSave("MapSaveData", [&](json& r) {
      r["CurrentMap"] = map;
      r["BuildingsProgress"] = levels;
      r["BuildingsBroken"] = broken;
      r["DateTimeLastAttack"] = r["DateTimeLastStartMap"];
    }));
    ASSERT_TRUE(game.EditSave("EconomySaveData", [&](json& r) { r["_softMoney"] = coins; }));
  }
  test_support::ProgramResult Run(const std::string& script) { return game.Run(script); }
  json Dump(const std::string& name) const { return game.Dump(name); }
  std::string DumpAs(const std::string& name) const { return "dump " + game.At(name + ".json") + "\n"; }

  test_support::ScriptedGame game;
};

bool Overlap(const json& a, const json& b) {
  const auto ra = a["Rect"].get<std::vector<double>>();
  const auto rb = b["Rect"].get<std::vector<double>>();
  const double w = std::min(ra[0] + ra[2], rb[0] + rb[2]) - std::max(ra[0], rb[0]);
  const double h = std::min(ra[1] + ra[3], rb[1] + rb[3]) - std::max(ra[1], rb[1]);
  return w > 0.5 && h > 0.5;
}

// The parts of upgrade row `k` a player reads (frames, arrow, name, stars,
// price and its coin, button or max mark): inside the row and clear of one
// another. The pictures inside the frames and the button's caption are
// parts of those.
void ExpectRowReads(const json& dump, int k) {
  const std::string row = "/rows/upgrade_row_" + std::to_string(k);
  const json* whole = SceneNodeEndingWith(dump, row);
  ASSERT_NE(whole, nullptr) << row;
  std::vector<const json*> parts;
  for (const auto& node : dump["Scene"]) {
    const std::string path = node["Path"];
    const auto at = path.find(row + "/");
    if (at == std::string::npos) continue;
    const std::string rest = path.substr(at + row.size() + 1);
    if (rest.find('/') != std::string::npos && rest != "price/coin") continue;
    parts.push_back(&node);
  }
  ASSERT_GE(parts.size(), 4u) << row;
  const auto wr = (*whole)["Rect"].get<std::vector<double>>();
  for (size_t i = 0; i < parts.size(); ++i) {
    const auto r = (*parts[i])["Rect"].get<std::vector<double>>();
    EXPECT_TRUE(r[0] >= wr[0] && r[1] >= wr[1] && r[0] + r[2] <= wr[0] + wr[2] && r[1] + r[3] <= wr[1] + wr[3])
        << (*parts[i])["Path"] << " leaves its row";
    for (size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(Overlap(*parts[i], *parts[j])) << (*parts[i])["Path"] << " overlaps " << (*parts[j])["Path"];
  }
  // A shown frame always holds its building.
  for (const char* side : {"/left", "/right"}) {
    if (SceneNodeEndingWith(dump, row + side) == nullptr) continue;
    const json* picture = SceneNodeEndingWith(dump, row + side + "/picture");
    ASSERT_NE(picture, nullptr) << row << side << " is an empty frame";
    EXPECT_NE((*picture)["Picture"].get<std::string>().find("building_"), std::string::npos);
  }
}

// Row `k` shows one star place per level of its building (`levels`), gold
// for the `built` ones, and its name starts right after its last frame.
void ExpectStarsAndName(const json& dump, int k, int built, int levels) {
  const std::string row = "/rows/upgrade_row_" + std::to_string(k);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const json* star = SceneNodeEndingWith(dump, row + "/star_" + std::to_string(i));
    if (i >= levels) {
      EXPECT_EQ(star, nullptr) << "no place past the last level";
      continue;
    }
    ASSERT_NE(star, nullptr) << "a place for every level";
    EXPECT_EQ((*star)["Picture"], i < built ? "icon_star" : "icon_star_empty");
  }
  const json* name = SceneNodeEndingWith(dump, row + "/name");
  ASSERT_NE(name, nullptr);
  double frameRight = -1e9;
  for (const char* side : {"/left", "/right"})
    if (const json* frame = SceneNodeEndingWith(dump, row + side))
      frameRight = std::max(frameRight, (*frame)["Rect"][0].get<double>() + (*frame)["Rect"][2].get<double>());
  const double gap = (*name)["Rect"][0].get<double>() - frameRight;
  EXPECT_GE(gap, 10) << row << ": the name touches its picture";
  EXPECT_LE(gap, 40) << row << ": the name stands far from its picture";
}

TEST_F(VillageRun, AFirstPurchaseBuildsTheWindmillFliesAStarAndTheMenuShowsTheMapsAhead) {
  const auto result =
      Run(OPEN_POPUP + DumpAs("popup") + "tap-node upgrade_row_0_buy\nframes 2\n" + DumpAs("bought") +
          "wait 1.5\n" + DumpAs("star") + "wait 1.3\n" + DumpAs("built") +
          "tap-node header/menu\nwait 0.8\ntap-node menu/map\nwait 0.5\n" + DumpAs("carousel") + "quit\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;

  const json popup = Dump("popup");
  EXPECT_EQ(popup["ScrollArea"]["Screen"], "Game") << "the swipe up brought the village";
  ASSERT_EQ(popup["BuildingUpgradePopup"]["Open"], true);
  const json& rows = popup["BuildingUpgradePopup"]["Rows"];
  ASSERT_EQ(rows.size(), 5u);
  const std::vector<int> prices{45000, 55000, 64000, 74000, 84000};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(rows[k]["Caption"], "Buy");
    EXPECT_EQ(rows[k]["Price"], prices[static_cast<size_t>(k)]);
    EXPECT_EQ(rows[k]["CanBuy"], prices[static_cast<size_t>(k)] <= 70000) << "70000 coins to start with";
    ExpectRowReads(popup, k);
  }

  const json bought = Dump("bought");
  EXPECT_EQ(bought["EconomyManager"]["Coins"], 25000);
  EXPECT_EQ(bought["MapManager"]["Levels"][0], 1);
  EXPECT_TRUE(bought["LockManager"]["Held"].contains("Tavrix::Events::BuildingUpgrade"));
  EXPECT_EQ(bought["BuildingUpgradePopup"]["Open"], false) << "a purchase closes the popup";
  // The upgrade effect (1.5 s) and then the star (1 s) hold the lock.
  EXPECT_TRUE(Dump("star")["LockManager"]["Held"].contains("Tavrix::Events::BuildingUpgrade"));
  const json built = Dump("built");
  EXPECT_FALSE(built["LockManager"]["Held"].contains("Tavrix::Events::BuildingUpgrade"));
  EXPECT_EQ(built["MapScene"]["Buildings"][0]["Picture"], "building_meadow_windmill_1");
  const json* stars = SceneNodeEndingWith(built, "/header/counters/star_counter/count");
  ASSERT_NE(stars, nullptr);
  EXPECT_EQ((*stars)["Text"], "1");

  const json menuMaps = Dump("carousel");
  const json* card = SceneNodeEndingWith(menuMaps, "map_item_0/title/name");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ((*card)["Text"], "Meadow Vale") << "each card names its map";
  const json& carousel = menuMaps["MapScrollHelper"];
  EXPECT_EQ(carousel["Shown"], true);
  EXPECT_EQ(carousel["Selected"], 0);
  EXPECT_EQ(carousel["Locked"], json::parse("[1, 2, 3, 4, 5]"));
  // The first map's card rests low in the list; the next one, locked,
  // shows whole above it, padlock and name in sight.
  const json* list = SceneNodeEndingWith(menuMaps, "map_carousel/carousel_list");
  const json* first = SceneNodeEndingWith(menuMaps, "content/map_item_0");
  ASSERT_NE(list, nullptr);
  ASSERT_NE(first, nullptr);
  const auto box = (*list)["Rect"].get<std::vector<double>>();
  const auto inside = [&](const char* suffix) {
    const json* node = SceneNodeEndingWith(menuMaps, suffix);
    if (node == nullptr) return false;
    const auto r = (*node)["Rect"].get<std::vector<double>>();
    return r[0] >= box[0] && r[1] >= box[1] && r[0] + r[2] <= box[0] + box[2] && r[1] + r[3] <= box[1] + box[3];
  };
  EXPECT_TRUE(inside("map_item_1/lock/padlock"));
  EXPECT_TRUE(inside("map_item_1/title"));
  const auto low = (*first)["Rect"].get<std::vector<double>>();
  EXPECT_LT(box[1] + box[3] - (low[1] + low[3]), 100) << "no empty lower part under the card";
}

TEST_F(VillageRun, TheLastBuildingOfAMapIsBuiltAndShownThenThePopupTheCarouselAndTheRatingPrompt) {
  // Fourteen of the fifteen levels of the first map: fourteen purchases, so
  // the fifteenth passes the rating prompt's threshold.
  SeedVillage(0, {3, 3, 3, 3, 2}, {false, false, false, false, false}, 500000);
  const auto result = Run(OPEN_POPUP + "tap-node upgrade_row_4_buy\nwait 0.5\n" + DumpAs("building") +
                          "wait 2.5\ntap-node build_button\nframes 3\n" + DumpAs("finished") + "wait 2\n" +
                          DumpAs("complete") + "tap-node finish_close\nframes 3\n" + DumpAs("opened") + "wait 2.05\n" +
                          DumpAs("bursting") + "wait 0.45\n" + DumpAs("unlocked") +
                          "wait 2\n" + DumpAs("closed") + "quit\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;

  // The last level is built with its effect, then the finished village
  // stays on show (the upgrade effect 1.5 s, the star 1 s, then 2 s).
  const json building = Dump("building");
  EXPECT_EQ(building["MapManager"]["Map"], 1) << "the purchase completed the map";
  EXPECT_NE(SceneNodeEndingWith(building, "/upgrade_effect"), nullptr);
  EXPECT_EQ(building["MapScene"]["Buildings"][4]["Picture"], "building_meadow_town_hall_2");
  EXPECT_EQ(building["MapScene"]["FinishPopupOpen"], false);
  const json finished = Dump("finished");
  EXPECT_EQ(finished["MapScene"]["Template"], "map_level_meadow");
  EXPECT_EQ(finished["MapScene"]["Buildings"][4]["Picture"], "building_meadow_town_hall_3");
  EXPECT_EQ(finished["MapScene"]["FinishPopupOpen"], false);
  EXPECT_EQ(finished["BuildingUpgradePopup"]["Open"], false) << "no purchase on the next map meanwhile";

  const json complete = Dump("complete");
  EXPECT_EQ(complete["MapScene"]["FinishPopupOpen"], true);
  EXPECT_EQ(complete["MapScene"]["Template"], "map_level_meadow") << "the old village stays under the popup";
  EXPECT_EQ(complete["MapScene"]["Buildings"][4]["Picture"], "building_meadow_town_hall_3");
  EXPECT_EQ(complete["MapManager"]["Map"], 1);
  EXPECT_EQ(complete["MapScrollHelper"]["Shown"], false);
  EXPECT_EQ(complete["RateUsWindow"]["Open"], false);

  const json opened = Dump("opened");
  EXPECT_EQ(opened["MapScene"]["Template"], "map_level_harbor");
  EXPECT_EQ(opened["MapScrollHelper"]["Shown"], true);
  EXPECT_EQ(opened["MapScrollHelper"]["Selected"], 0) << "starts on the finished map";
  EXPECT_EQ(opened["MapScrollHelper"]["Locked"], json::parse("[1, 2, 3, 4, 5]"));
  EXPECT_EQ(opened["RateUsWindow"]["Open"], false) << "not over the carousel";

  // The new map's padlock bursts open: it grows while the lock's shade
  // fades, rather than vanishing in one frame.
  const json bursting = Dump("bursting");
  EXPECT_EQ(bursting["MapScrollHelper"]["Selected"], 1);
  const json* lock = SceneNodeEndingWith(bursting, "map_item_1/lock");
  const json* padlock = SceneNodeEndingWith(bursting, "map_item_1/lock/padlock");
  ASSERT_NE(lock, nullptr) << "still drawn on its way out";
  ASSERT_NE(padlock, nullptr);
  EXPECT_GT(lock->value("Alpha", 1.0), 0.05);
  EXPECT_LT(lock->value("Alpha", 1.0), 0.95);
  EXPECT_GT((*padlock)["Rect"][2].get<double>(), 220 * 1.1) << "grows as it bursts";

  const json unlocked = Dump("unlocked");
  EXPECT_EQ(unlocked["MapScrollHelper"]["Selected"], 1);
  EXPECT_EQ(unlocked["MapScrollHelper"]["Locked"], json::parse("[2, 3, 4, 5]"));
  EXPECT_EQ(unlocked["MapScrollHelper"]["Shown"], true);
  EXPECT_EQ(unlocked["RateUsWindow"]["Open"], false);

  const json closed = Dump("closed");
  EXPECT_EQ(closed["MapScrollHelper"]["Shown"], false) << "closes about four seconds after opening";
  EXPECT_EQ(closed["MapManager"]["Map"], 1);
  EXPECT_EQ(closed["RateUsWindow"]["Open"], true) << "the prompt comes once the carousel is gone";
}

// A tap on a building or an empty plot opens the upgrade popup at that
// building's row; a swipe that starts on a building still moves the
// screens. Meadow Vale's plots (y up): bakery (790, 520), town hall
// (540, 1210); script points are y down.
TEST_F(VillageRun, ATapOnABuildingOrAPlotOpensItsRowAndASwipeOverABuildingMovesTheScreens) {
  SeedVillage(0, {3, 1, 0, 0, 0}, {false, false, false, false, false}, 100000);
  const auto result =
      Run(TO_VILLAGE + DumpAs("village") + "tap 790 1280\nwait 0.4\n" +
          DumpAs("bakery") + "wait 1.6\n" + DumpAs("marked") + "tap-node upgrade_close\nwait 0.5\n" +
          "tap 540 690\nwait 0.4\n" + DumpAs("plot") + "tap-node upgrade_close\nwait 0.5\n" +
          "tap 60 1000\nwait 0.4\n" + DumpAs("grass") + "drag 790 1280 790 1800 0.3\nwait 1\n" + DumpAs("swiped") +
          "quit\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_EQ(Dump("village")["ScrollArea"]["Screen"], "Game");
  EXPECT_EQ(Dump("village")["MapScene"]["Buildings"][1]["Picture"], "building_meadow_bakery_1");

  const json bakery = Dump("bakery");
  EXPECT_EQ(bakery["BuildingUpgradePopup"]["Open"], true);
  EXPECT_EQ(bakery["BuildingUpgradePopup"]["FocusRow"], 1);
  const json* frame = SceneNodeEndingWith(bakery, "rows/focus_frame");
  const json* row = SceneNodeEndingWith(bakery, "rows/upgrade_row_1");
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(row, nullptr);
  const auto fr = (*frame)["Rect"].get<std::vector<double>>();
  const auto rr = (*row)["Rect"].get<std::vector<double>>();
  EXPECT_NEAR(fr[1] + fr[3] / 2, rr[1] + rr[3] / 2, 1) << "the mark sits on the bakery's row";
  EXPECT_TRUE(Dump("marked")["BuildingUpgradePopup"]["FocusRow"].is_null()) << "the mark goes after a moment";
  EXPECT_EQ(Dump("marked")["BuildingUpgradePopup"]["Open"], true);

  const json plot = Dump("plot");
  EXPECT_EQ(plot["BuildingUpgradePopup"]["Open"], true) << "an empty plot opens its row too";
  EXPECT_EQ(plot["BuildingUpgradePopup"]["FocusRow"], 4);

  EXPECT_EQ(Dump("grass")["BuildingUpgradePopup"]["Open"], false) << "nothing stands at the map's edge";

  const json swiped = Dump("swiped");
  EXPECT_EQ(swiped["ScrollArea"]["Screen"], "Slot");
  EXPECT_EQ(swiped["BuildingUpgradePopup"]["Open"], false);
}

// Rows of a seeded village: a broken building is repaired at its level's
// price, a finished one shows the max mark, too few coins grey the button.
TEST_F(VillageRun, RowsOfASeededVillageShowRepairsLastLevelsAndTooFewCoins) {
  // Meadow Vale: the windmill done, the bakery broken at its last level
  // (3), the farmhouse at 1, the orchard broken at 0, the town hall not built.
  SeedVillage(0, {3, 3, 1, 0, 0}, {false, true, false, true, false}, 100000);
  const auto result = Run(OPEN_POPUP + DumpAs("popup") + "quit\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const json popup = Dump("popup");
  const json& rows = popup["BuildingUpgradePopup"]["Rows"];
  ASSERT_EQ(rows.size(), 5u);
  struct Row {
    const char* caption;
    json price;
    bool canBuy;
  };
  const std::vector<Row> expected{
      {"Buy", nullptr, false},                        // max: no price, no button
      {"Fix", 160000, false},                         // the price of level 3, more than the 100000 coins
      {"Buy", 110000, false},  {"Fix", 74000, true},  // rebuilt from the ground up: level 1
      {"Buy", 84000, true},
  };
  for (size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(rows[k]["Caption"], expected[k].caption);
    EXPECT_EQ(rows[k]["Price"], expected[k].price);
    EXPECT_EQ(rows[k]["CanBuy"], expected[k].canBuy);
    ExpectRowReads(popup, static_cast<int>(k));
  }
  // Every Meadow Vale building has three levels.
  const std::vector<int> built{3, 3, 1, 0, 0};
  for (size_t k = 0; k < built.size(); ++k) {
    SCOPED_TRACE(k);
    ExpectStarsAndName(popup, static_cast<int>(k), built[k], 3);
  }
  EXPECT_NE(SceneNodeEndingWith(popup, "upgrade_row_0/max"), nullptr);
  EXPECT_EQ(SceneNodeEndingWith(popup, "upgrade_row_0/upgrade_row_0_buy"), nullptr);
  const json* fix = SceneNodeEndingWith(popup, "upgrade_row_1/upgrade_row_1_buy");
  ASSERT_NE(fix, nullptr);
  EXPECT_EQ((*fix)["Picture"], "button_gray");
  EXPECT_EQ((*fix)["Interactable"], false);
  const json* affordable = SceneNodeEndingWith(popup, "upgrade_row_3/upgrade_row_3_buy");
  ASSERT_NE(affordable, nullptr);
  EXPECT_EQ((*affordable)["Picture"], "button_green");
}

}  // namespace
}  // namespace map_test
