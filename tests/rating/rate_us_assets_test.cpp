// The rate-us prompt's shipped values: settings.json and the built-in RateUs
// sheet give the same thresholds.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "config/sheet_readers.h"
#include "root/game_settings_installer.h"
#include "engine/base/log.h"

namespace Tavrix::RateUs {
namespace {

// Loads the shipped settings and the sheet through their real readers and compares the two rate-us
// thresholds, so changing one source alone fails here.
TEST(RateUsAssets, SettingsAndTheBuiltInSheetAgree) {
  engine::log::Capture log;
  const auto settings = GameSettingsInstaller::LoadFile(std::string(REELHAVEN_SOURCE_DIR) + "/assets/settings.json");
  std::ifstream file(std::string(REELHAVEN_SOURCE_DIR) + "/assets/sheets/RateUs.csv", std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  const auto sheet = Config::ReadRateUsConfig(text.str());
  // Stops the test here on an unreadable sheet, because the lines below dereference it.
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(sheet->CountBuilding, settings.RateUsConfig.CountBuilding);
  EXPECT_EQ(sheet->Cooldown, settings.RateUsConfig.Cooldown);
  // Equality alone would also pass with both sources at zero.
  EXPECT_GT(settings.RateUsConfig.CountBuilding, 0);
  EXPECT_GT(settings.RateUsConfig.Cooldown, 0);
  // The capture began before either load, so an error logged by either reader counts.
  EXPECT_EQ(log.Count(engine::log::Level::Error), 0u);
}

}  // namespace
}  // namespace Tavrix::RateUs
