/*
 * Writes small JSON files into a temporary directory and loads them as the game's configuration.
 * An override is merged over config.json; a bad override is logged and dropped while the base
 * still loads, but a bad base file makes the whole load fail.
 */
#include "app/app_config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/log.h"
#include "support/temp_dir.h"

namespace app {
namespace {

void Write(const std::filesystem::path& file, std::string_view text) { std::ofstream(file, std::ios::binary) << text; }

// Objects merge key by key, so Id survives although the override names only Base. Arrays are
// replaced whole: two time servers become one, not three.
TEST(AppConfig, OverrideMergesObjectsAndReplacesValues) {
  test_support::TempDir dir;
  Write(dir.Path() / "config.json",
        R"({"UrlTimeServer": ["https://a", "http://b"], "Sheets": {"Base": "x", "Id": "y"}})");
  Write(dir.Path() / "override.json", R"({"UrlTimeServer": ["http://127.0.0.1:1"], "Sheets": {"Base": "z"}})");
  auto config = LoadAppConfig(dir.Path(), dir.Path() / "override.json");
  ASSERT_TRUE(config);
  EXPECT_EQ((*config)["UrlTimeServer"], nlohmann::ordered_json::array({"http://127.0.0.1:1"}));
  EXPECT_EQ((*config)["Sheets"]["Base"], "z");
  EXPECT_EQ((*config)["Sheets"]["Id"], "y");
}

TEST(AppConfig, MalformedOrMissingOverrideIsReportedAndIgnored) {
  test_support::TempDir dir;
  Write(dir.Path() / "config.json", R"({"AdFeature": true})");
  Write(dir.Path() / "bad.json", R"({"AdFeature": fal)");
  // Broken JSON and a file that does not exist take the same way out. The capture is made anew for
  // each name, so each has to log its own error.
  for (const char* name : {"bad.json", "absent.json"}) {
    engine::log::Capture capture;
    auto config = LoadAppConfig(dir.Path(), dir.Path() / name);
    ASSERT_TRUE(config) << name;
    EXPECT_EQ((*config)["AdFeature"], true);
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "ignored")) << name;
  }
}

TEST(AppConfig, UnreadableBaseFileFails) {
  test_support::TempDir dir;
  engine::log::Capture capture;
  EXPECT_FALSE(LoadAppConfig(dir.Path(), std::nullopt));
  // This is valid JSON but an array, not an object, so it is refused like the absent file before
  // it. Each failure logs one error, two in all.
  Write(dir.Path() / "config.json", "[1, 2]");
  EXPECT_FALSE(LoadAppConfig(dir.Path(), std::nullopt));
  EXPECT_EQ(capture.Count(engine::log::Level::Error), 2u);
}

}  // namespace
}  // namespace app
