// The game program pointed at a local sheet server: the bundled map sheets
// reach the map manager, and a price changed in a sheet is what the next
// purchase costs (the state dump's next prices).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "sheets_server/sheet_server.h"
#include "support/loopback_http_server.h"
#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace map_test {
namespace {

TEST(MapProgram, OnlineMapSheetsSetThePricesOfTheRun) {
  const test_support::TempDir dir;
  const auto sheetsDir = dir.Path() / "sheets";
  std::filesystem::create_directories(sheetsDir);
  std::filesystem::copy(std::filesystem::path(REELHAVEN_SOURCE_DIR) / "assets" / "sheets", sheetsDir);
  // The first building of the first map costs 1234 online; its other levels
  // and every other building keep the bundled prices.
  test_support::WriteFileBytes(sheetsDir / "Map_1.csv", "id,Upgrade_prices\n1,1234\n");
  const sheets_server::SheetServer sheets(sheetsDir);
  test_support::LoopbackHttpServer http;
  sheets.Route(http.Server());
  http.Start();

  const auto dump = dir.Path() / "state.json";
  std::ofstream(dir.Path() / "script.txt") << "wait 3\ndump " << dump.string() << "\nquit\n";
  std::string base = http.Url("");
  if (!base.empty() && base.back() == '/') base.pop_back();
  std::ofstream(dir.Path() / "override.json") << R"({"UrlTimeServer": [], "SheetsDocumentId": "local", "SheetsServiceBase": ")" << base << R"("})";
  const auto result = test_support::RunGame(
      {"--headless", "--fixed-dt", "0.05", "--data-dir", (dir.Path() / "data").string(), "--config",
       (dir.Path() / "override.json").string(), "--script", (dir.Path() / "script.txt").string()});
  ASSERT_EQ(result.exit_code, 0) << result.output;

  std::ifstream in(dump);
  ASSERT_TRUE(in.good()) << result.output;
  const auto state = nlohmann::json::parse(in);
  const auto& map = state["MapManager"];
  EXPECT_EQ(map["MapName"], "Meadow Vale");
  EXPECT_EQ(map["NextPrices"], nlohmann::json::parse("[1234, 55000, 64000, 74000, 84000]")) << result.output;
  EXPECT_EQ(state["RaidManager"]["Target"]["MaxReward"], 120000);
}

}  // namespace
}  // namespace map_test
