// Live reload of the balance sheets in the built game: F5 and the script
// command `reload-sheets` fetch every sheet again, the open views show the new
// values, and a sheet that fails on a reload keeps the values in force.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "support/loopback_http_server.h"
#include "support/scripted_rig.h"
#include "support/temp_dir.h"

namespace config_test {
namespace {

using nlohmann::json;
using test_support::SceneNodeEndingWith;

// The wheel sheet's n-th answer: position i pays step * (i + 1) coins.
std::string WheelSheet(int step) {
  std::string csv = "id,Count,Weight\n";
  for (int i = 0; i < 8; ++i) csv += std::to_string(i + 1) + "," + std::to_string(step * (i + 1)) + ",1\n";
  return csv;
}

std::string Shipped(const std::string& sheet) {
  std::ifstream in(std::string(REELHAVEN_SOURCE_DIR) + "/assets/sheets/" + sheet + ".csv");
  return {std::istreambuf_iterator<char>(in), {}};
}

// Answers every sheet like the spreadsheet would; the wheel and the first map
// change from one fetch to the next (the first map fails from its third).
class ChangingSheets {
 public:
  ChangingSheets() {
    _http.Server().Get(R"(/spreadsheets/d/([^/]+)/gviz/tq)", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string sheet = req.get_param_value("sheet");
      int fetch = 0;
      {
        const std::lock_guard lock(_mutex);
        fetch = ++_fetches[sheet];
      }
      if (sheet == "WheelFortune") {
        res.set_content(WheelSheet(1000 * fetch), "text/csv");
      } else if (sheet == "Map_1" && fetch >= 3) {
        res.status = 500;
      } else if (sheet == "Map_1") {
        res.set_content("id,Upgrade_prices\n1," + std::to_string(1111 * fetch) + "\n", "text/csv");
      } else {
        res.set_content(Shipped(sheet), "text/csv");
      }
    });
    _http.Start();
  }

  std::string Config() const {
    std::string base = _http.Url("");
    if (!base.empty() && base.back() == '/') base.pop_back();
    return json{{"UrlTimeServer", json::array()}, {"SheetsServiceBase", base}, {"SheetsDocumentId", "local"}}.dump();
  }

 private:
  test_support::LoopbackHttpServer _http;
  std::mutex _mutex;
  std::map<std::string, int> _fetches;
};

std::string WheelLabel(const json& dump, int index) {
  const json* label = SceneNodeEndingWith(dump, "wheel_disk/wheel_label_" + std::to_string(index));
  return label != nullptr ? (*label)["Text"].get<std::string>() : "<none>";
}

std::string FirstRowPrice(const json& dump) {
  const json* price = SceneNodeEndingWith(dump, "upgrade_row_0/price");
  return price != nullptr ? (*price)["Text"].get<std::string>() : "<none>";
}

TEST(SheetReload, F5AndTheScriptCommandApplyNewSheetsAndAFailedOneKeepsTheValuesInForce) {
  ChangingSheets sheets;
  test_support::ScriptedGame game;
  ASSERT_TRUE(game.SkipIntro());
  const test_support::TempDir dir;
  std::ofstream(dir.Path() / "sheets.json") << sheets.Config();

  // The village's upgrade popup stays open while the sheets change.
  const auto run = game.Run("wait 4\ndrag 540 1300 540 600 0.3\nwait 1.5\ntap-node build_button\nwait 1\ndump " +
                                game.At("start.json") + "\nkey f5\nwait 4\ndump " + game.At("f5.json") +
                                "\nreload-sheets\nwait 4\ndump " + game.At("script.json") + "\nquit\n",
                            {"--config", (dir.Path() / "sheets.json").string()});
  ASSERT_EQ(run.exit_code, 0) << run.output;

  const json start = game.Dump("start");
  EXPECT_EQ(WheelLabel(start, 0), "1K");
  EXPECT_EQ(WheelLabel(start, 7), "8K");
  EXPECT_EQ(FirstRowPrice(start), "1111");

  const json f5 = game.Dump("f5");
  EXPECT_EQ(WheelLabel(f5, 0), "2K");
  EXPECT_EQ(WheelLabel(f5, 7), "16K");
  EXPECT_EQ(FirstRowPrice(f5), "2222") << "the open popup shows the reloaded price";
  EXPECT_EQ(f5["MapManager"]["NextPrices"][0], 2222) << f5["MapManager"];

  // The first map now fails every request: its price stays, the wheel moves on.
  const json reloaded = game.Dump("script");
  EXPECT_EQ(WheelLabel(reloaded, 0), "3K");
  EXPECT_EQ(FirstRowPrice(reloaded), "2222");
  EXPECT_NE(run.output.find("Cant load online configs, use ofline configs"), std::string::npos) << run.output;
  EXPECT_EQ(reloaded["ConfigLoader"]["Maps"]["Loaded"], false);
  EXPECT_EQ(reloaded["ConfigLoader"]["WheelFortune"]["Loaded"], true);
}

}  // namespace
}  // namespace config_test
