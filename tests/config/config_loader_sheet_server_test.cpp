// The loader against the local sheet server serving the bundled sheets: what
// a player gets when the game is pointed at reelhaven-sheets.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/config_loader.h"
#include "loader_rig.h"
#include "sheets_server/sheet_server.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"

namespace Tavrix::Config {
namespace {

using engine::log::Level;
using loader_test::EventLog;
using loader_test::LoaderRig;

const std::filesystem::path BUNDLED_SHEETS = std::filesystem::path(REELHAVEN_SOURCE_DIR) / "assets" / "sheets";

TEST(ConfigLoaderWithSheetServer, LoadsTheBundledSheetsAndFallsBackForMissingOnes) {
  // The bundled sheets, one map sheet beside them, no slot sheet.
  const test_support::TempDir dir;
  std::filesystem::copy(BUNDLED_SHEETS, dir.Path());
  test_support::WriteFileBytes(dir.Path() / "Map_1.csv", "id,Upgrade_prices\n1,100\n,250\n,600\n2,150\n,400\n");
  std::filesystem::remove(dir.Path() / "Slots.csv");
  const sheets_server::SheetServer sheets(dir.Path());
  test_support::LoopbackHttpServer http;
  // The server's threads do not log here: the log belongs to the frame loop.
  sheets.Route(http.Server());
  http.Start();

  LoaderRig rig(http.Url(""), 1);
  rig.loader.Initialize();
  ASSERT_TRUE(rig.RunUntil([&] {
    return !rig.sent.Maps.empty() && !rig.sent.Wheel.empty() && !rig.sent.Slot.empty() && !rig.sent.RateUs.empty() &&
           !rig.sent.Ad.empty();
  }));
  rig.Settle();

  ASSERT_EQ(rig.sent.Maps.size(), 1u);
  ASSERT_TRUE(rig.sent.Maps[0].Success);
  const auto& buildings = rig.sent.Maps[0].MapsConfigs.at(0).UpradesConfigData;
  ASSERT_EQ(buildings.size(), 2u);
  EXPECT_EQ(buildings[0].UpgradePrices, (std::vector<int32_t>{100, 250, 600}));
  EXPECT_EQ(buildings[1].UpgradePrices, (std::vector<int32_t>{150, 400}));

  ASSERT_EQ(rig.sent.Wheel.size(), 1u);
  ASSERT_TRUE(rig.sent.Wheel[0].Success);
  const auto& wheel = rig.sent.Wheel[0].WheelFortuneOnlineConfig.wheelFortuneOnlineDatas;
  ASSERT_EQ(wheel.size(), 8u);
  const int coins[] = {5000, 20000, 7500, 50000, 10000, 30000, 15000, 100000};
  const float weights[] = {28, 9, 22, 3, 18, 6, 13, 1};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(wheel[i].Id, static_cast<int>(i) + 1);
    EXPECT_EQ(wheel[i].Count, coins[i]);
    EXPECT_EQ(wheel[i].Weight, weights[i]);
  }

  ASSERT_EQ(rig.sent.RateUs.size(), 1u);
  ASSERT_TRUE(rig.sent.RateUs[0].Success);
  EXPECT_EQ(rig.sent.RateUs[0].RateUsOnlineConfig.CountBuilding, 10);
  EXPECT_EQ(rig.sent.RateUs[0].RateUsOnlineConfig.Cooldown, 259200.0f);

  ASSERT_EQ(rig.sent.Ad.size(), 1u);
  ASSERT_TRUE(rig.sent.Ad[0].Success);
  EXPECT_EQ(rig.sent.Ad[0].AdOnlineConfig.Cooldown, 45.0f);
  EXPECT_EQ(rig.sent.Ad[0].AdOnlineConfig.CountSpinRewardAd, 5);
  EXPECT_EQ(rig.sent.Ad[0].AdOnlineConfig.CountCoinRewardAd, 10000);

  // No slot sheet: five 404s, then the built-in prize table stays.
  EXPECT_EQ(rig.Errors("error request [" + rig.loader.SlotUrl + ", HTTP 404]"), 5u);
  ASSERT_EQ(rig.sent.Slot.size(), 1u);
  EXPECT_FALSE(rig.sent.Slot[0].Success);
  EXPECT_EQ(rig.Errors("Cant load online configs, use offline configs for Slot"), 1u);
  EXPECT_EQ(rig.capture.Count(Level::Error), 6u);
}

}  // namespace
}  // namespace Tavrix::Config
