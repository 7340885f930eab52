// Online prices over the built-in ones, the settings checks and the shipped
// balance (its maps and their price sheets).

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "config/sheet_readers.h"
#include "root/game_settings_installer.h"
#include "engine/base/log.h"
#include "events/config_events.h"
#include "map/map_rig.h"

namespace map_test {
namespace {

using Tavrix::Config::MapConfigData;
using Tavrix::Config::UpgradeConfigData;

// One sheet row, standing for one building. An engaged list overrides upgrade prices from the
// first level on, while nullopt plays a row whose price list is absent.
UpgradeConfigData Row(std::optional<std::vector<int32_t>> prices) {
  UpgradeConfigData row;
  row.UpgradePrices = std::move(prices);
  return row;
}

// Flattens the settings to one price list per building, in map order and then building order, so a
// single comparison covers the whole balance. Map borders vanish: Meadow's two buildings, Harbor's
// one and Peak's one come out as four lists.
std::vector<std::vector<int32_t>> Prices(const MapManagerSettings& settings) {
  std::vector<std::vector<int32_t>> all;
  for (const auto& entry : settings.Maps) {
    for (const auto& building : entry.Map.Buildings) {
      all.emplace_back();
      for (const auto& upgrade : building.Upgrades) all.back().push_back(upgrade.Price);
    }
  }
  return all;
}

TEST(OnlinePrices, SheetsReplaceThePricesTheyNameAndKeepTheRest) {
  engine::log::Capture capture;
  World world;
  Game game(world);
  game.Start();
  const auto builtIn = Prices(world.maps);

  // Success keeps its default here while the sheets do carry prices of 1, so unchanged settings
  // prove that the flag decides and not the content.
  Tavrix::Events::ConfigsLoadedEvent failed;
  failed.MapsConfigs = {MapConfigData{{Row(std::vector<int32_t>{1, 1})}}};
  game.events.Send(failed);
  EXPECT_EQ(Prices(world.maps), builtIn) << "a failed load keeps the built-in prices";

  // Map 0: the mill gets one of its two prices, the bakery a price list that
  // is absent; map 1: a negative price; map 2: no sheet at all.
  Tavrix::Events::ConfigsLoadedEvent loaded;
  loaded.Success = true;
  // Sheets match maps, rows match buildings and list entries match upgrades, purely by position.
  // So 150 replaces the mill's 100 and its 200 stays; 9 belongs to a third building that Meadow
  // lacks and is dropped; -5 is refused, leaving the dock at 1000, and 7 has no second dock level
  // to land on.
  loaded.MapsConfigs = {
      MapConfigData{{Row(std::vector<int32_t>{150}), Row(std::nullopt), Row(std::vector<int32_t>{9})}},
      MapConfigData{{Row(std::vector<int32_t>{-5, 7})}}};
  game.events.Send(loaded);
  EXPECT_EQ(Prices(world.maps), (std::vector<std::vector<int32_t>>{{150, 200}, {50, 60, 70}, {1000}, {10, 20}}));
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "MapManager: online price -5 of map 1 building 0 upgrade 0"), 1u);
  // Every reader of the shared settings sees the online price.
  EXPECT_EQ(game.map.GetNextUpgrade(game.map.GetCurrentMap(), 0)->Price, 150);
  // The purchase has to charge the online 150, not the built-in 100, which leaves 69850 of the
  // 70000 starting coins.
  game.map.UpgradeBuilding(0);
  EXPECT_EQ(game.economy.SoftMoney(), 70000 - 150);
}

// Turns the outcome of a load into text: the exception's message on a refusal, an empty string on
// success. Exceptions of another type pass through and fail the calling test.
std::string LoadError(const std::string& text) {
  try {
    Tavrix::GameSettingsInstaller::LoadText(text, "settings.json");
  } catch (const Tavrix::SettingsException& e) {
    return e.what();
  }
  return "";
}

TEST(MapSettingsCheck, BadMapsStopStartUpNamingTheField) {
  const std::string upgrade = R"({"Level": 1, "Price": 10, "Sprite": "s"})";
  const std::string building = R"({"Name": "Mill", "Upgrades": [)" + upgrade + "]}";
  const auto maps = [](const std::string& mapJson) {
    return R"({"MapSettings": {"Maps": [{"Map": )" + mapJson + "}]}}";
  };
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {R"({"MapSettings": {"Maps": []}})", "settings.json: MapSettings.Maps: no maps"},
      {maps(R"({"Name": "", "Buildings": [)" + building + "]}"), "MapSettings.Maps[0].Map.Name: empty"},
      {maps(R"({"Name": "A", "Buildings": []})"), "MapSettings.Maps[0].Map.Buildings: no buildings"},
      {maps(R"({"Name": "A", "Buildings": [)" + building + "," + building + "," + building + "," + building + "," +
            building + "," + building + "]}"),
       "MapSettings.Maps[0].Map.Buildings: 6 buildings; a map holds at most 5"},
      {maps(R"({"Name": "A", "Buildings": [{"Name": "Mill", "Upgrades": []}]})"),
       "MapSettings.Maps[0].Map.Buildings[0].Upgrades: no upgrades"},
      {maps(R"({"Name": "A", "Buildings": [{"Name": "Mill", "Upgrades": [)" + upgrade +
            R"(, {"Level": 3, "Price": 20}]}]})"),
       "MapSettings.Maps[0].Map.Buildings[0].Upgrades[1].Level: 3; the levels of a building run 1, 2, ... in order, "
       "so 2 was expected"},
      {maps(R"({"Name": "A", "Buildings": [{"Name": "Mill", "Upgrades": [{"Level": 0, "Price": 20}]}]})"),
       "MapSettings.Maps[0].Map.Buildings[0].Upgrades[0].Level: 0"},
      {maps(R"({"Name": "A", "Buildings": [{"Name": "Mill", "Upgrades": [{"Level": 1, "Price": -20}]}]})"),
       "MapSettings.Maps[0].Map.Buildings[0].Upgrades[0].Price: -20 is negative"},
  };
  // The expected text may sit anywhere in the message, whereas rfind with position 0 checks the
  // start: the message has to open with the file name and the MapSettings path.
  for (const Case& c : cases) {
    const std::string error = LoadError(c.text);
    EXPECT_NE(error.find(c.error), std::string::npos) << "error: " << error << "\nexpected: " << c.error;
    EXPECT_EQ(error.rfind("Settings file settings.json: MapSettings.", 0), 0u) << error;
  }
  // The counterpart: the same building in a named map loads, so the refusals above come from the
  // broken field and not from the shared JSON.
  EXPECT_EQ(LoadError(maps(R"({"Name": "A", "Buildings": [)" + building + "]}")), "");
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(ShippedBalance, SixMapsOfFiveBuildingsWhosePricesGrowAndMatchTheirSheets) {
  const std::string root = REELHAVEN_SOURCE_DIR;
  const auto settings = Tavrix::GameSettingsInstaller::LoadFile(root + "/assets/settings.json");
  const auto& maps = settings.MapSettings.Maps;
  ASSERT_GE(maps.size(), 6u);
  // Sums are 64-bit so that adding many 32-bit prices cannot overflow. Starting from 0 also
  // demands that the first map costs something.
  int64_t previousTotal = 0;
  std::set<std::string> names;
  for (size_t i = 0; i < maps.size(); ++i) {
    SCOPED_TRACE(maps[i].Map.Name);
    names.insert(maps[i].Map.Name);
    // An ASSERT, since the sheet comparison below indexes buildings 0 to 4 directly.
    ASSERT_EQ(maps[i].Map.Buildings.size(), 5u);
    int64_t total = 0;
    for (const auto& building : maps[i].Map.Buildings) {
      EXPECT_GE(building.Upgrades.size(), 3u);
      EXPECT_LE(building.Upgrades.size(), 5u);
      for (size_t k = 1; k < building.Upgrades.size(); ++k) {
        EXPECT_GT(building.Upgrades[k].Price, building.Upgrades[k - 1].Price) << building.Name;
      }
      for (const auto& upgrade : building.Upgrades) {
        total += upgrade.Price;
        EXPECT_FALSE(upgrade.Sprite.empty());
      }
    }
    EXPECT_GT(total, previousTotal) << "each map costs more than the one before";
    previousTotal = total;

    // Map sheet i + 1 holds the same prices, in the sheet format.
    const std::string sheetPath = root + "/assets/sheets/Map_" + std::to_string(i + 1) + ".csv";
    const auto sheet = Tavrix::Config::ReadMapConfig(ReadFile(sheetPath));
    ASSERT_TRUE(sheet.has_value()) << sheetPath;
    ASSERT_EQ(sheet->UpradesConfigData.size(), 5u);
    for (size_t j = 0; j < 5; ++j) {
      std::vector<int32_t> prices;
      for (const auto& upgrade : maps[i].Map.Buildings[j].Upgrades) prices.push_back(upgrade.Price);
      // Compares an optional list with a full one, so an absent list fails just as a missing,
      // extra or different price does.
      EXPECT_EQ(sheet->UpradesConfigData[j].UpgradePrices, prices) << sheetPath << " building " << j;
    }
  }
  EXPECT_EQ(names.size(), maps.size()) << "every map has its own name";
  // A new player starts with 70000 coins: the first building must be affordable.
  EXPECT_LE(maps[0].Map.Buildings[0].Upgrades[0].Price, 70000);
  EXPECT_GE(settings.RaidSettings.FakeNames.size(), 20u);
  // The reward tables have to grow together with the map list: one entry per map.
  EXPECT_EQ(settings.RaidSettings.RewardSoft.size(), maps.size());
  EXPECT_EQ(settings.AttackSettings.RewardSoft.size(), maps.size());
  EXPECT_EQ(settings.AttackSettings.BlockedRewardSoft.size(), maps.size());
}

}  // namespace
}  // namespace map_test
