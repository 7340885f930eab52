// The game program as a user starts it.
#include <gtest/gtest.h>

#include <fstream>

#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace {

TEST(Program, HeadlessRunOfSixtyFramesExitsCleanly) {
  test_support::TempDir data;
  auto result = test_support::RunGame({"--headless", "--frames", "60", "--data-dir", data.Path().string()});
  EXPECT_EQ(result.exit_code, 0) << result.output;
  EXPECT_NE(result.output.find("stopped after 60 frames"), std::string::npos) << result.output;
}

TEST(Program, HelpVersionAndBadFlags) {
  auto help = test_support::RunGame({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);

  auto version = test_support::RunGame({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_NE(version.output.find("reelhaven "), std::string::npos);

  for (auto args : std::vector<std::vector<std::string>>{{"--bogus"}, {"--frames", "x"}}) {
    auto bad = test_support::RunGame(args);
    EXPECT_EQ(bad.exit_code, 2) << args[0];
    EXPECT_NE(bad.output.find("Usage: reelhaven"), std::string::npos) << bad.output;
  }
}

TEST(Program, WithoutDisplayNamesHeadless) {
  auto result = test_support::RunGame({"--frames", "1"}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
  EXPECT_NE(result.exit_code, 0);
  EXPECT_NE(result.output.find("--headless"), std::string::npos) << result.output;
}

TEST(Program, MissingAssetsDirectoryIsReported) {
  test_support::TempDir empty;
  auto result = test_support::RunGame({"--headless", "--frames", "1", "--assets", empty.Path().string()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.output.find("not an assets directory"), std::string::npos) << result.output;
}

}  // namespace

namespace {

TEST(Program, MalformedSettingsStopStartUpNamingTheFile) {
  test_support::TempDir assets;
  std::ofstream(assets.Path() / "config.json") << R"({"UrlTimeServer": []})";
  std::ofstream(assets.Path() / "settings.json") << "{\n  \"Main\": {},\n  \"SlotConfig\": [\n";
  auto result = test_support::RunGame({"--headless", "--frames", "1", "--assets", assets.Path().string()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.output.find("settings.json"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("line 4"), std::string::npos) << result.output;
}

}  // namespace
