// The wheel's shipped values: the designers' table in settings.json is a
// usable wheel, and the built-in WheelFortune sheet says the same.

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <sstream>
#include <string>

#include "config/sheet_readers.h"
#include "root/game_settings_installer.h"
#include "engine/base/log.h"

namespace Tavrix::WheelFortune {
namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so callers have to check what they make of the text.
std::string ReadAsset(const std::string& relative) {
  std::ifstream file(std::string(REELHAVEN_SOURCE_DIR) + "/assets/" + relative, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(WheelAssets, SettingsHoldAUsableWheelAndTheSheetAgrees) {
  // Capturing starts before either source is read, so the final check covers errors logged by both
  // loads.
  engine::log::Capture log;
  const auto settings = GameSettingsInstaller::LoadFile(std::string(REELHAVEN_SOURCE_DIR) + "/assets/settings.json");
  const FortunePrizes& prizes = settings.WheelFortuneConfig.FortunePrizes;
  ASSERT_GE(prizes.CountCoins.size(), 8u);
  // The loop below indexes both lists with one counter, so a difference in length must end the
  // test here.
  ASSERT_EQ(prizes.Weights.size(), prizes.CountCoins.size());
  for (size_t i = 0; i < prizes.CountCoins.size(); ++i) {
    EXPECT_GT(prizes.CountCoins[i], 0) << i;
    EXPECT_GT(prizes.Weights[i], 0) << i;
  }
  EXPECT_GT(settings.WheelFortuneConfig.TimeUpdate, 0);

  const auto sheet = Config::ReadWheelFortuneConfig(ReadAsset("sheets/WheelFortune.csv"));
  ASSERT_TRUE(sheet.has_value());
  const auto& rows = sheet->wheelFortuneOnlineDatas;
  // Rows are matched to prizes by position, so the sheet must have the same order as well as the
  // same length.
  ASSERT_EQ(rows.size(), prizes.CountCoins.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Count, prizes.CountCoins[i]) << "position " << i;
    EXPECT_EQ(rows[i].Weight, prizes.Weights[i]) << "position " << i;
  }
  EXPECT_EQ(log.Count(engine::log::Level::Error), 0u);
}

}  // namespace
}  // namespace Tavrix::WheelFortune
