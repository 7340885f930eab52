// Feeds arbitrary bytes as a --config override file: it is read, merged over
// the shipped config.json and handed to every part that takes values from
// the config, as start-up does. Checks that an override is either ignored
// (with a line) or read; a value a part refuses stops start-up only through
// the settings error start-up reports, never through any other exception.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ad/ads_settings.h"
#include "app/app_config.h"
#include "config/sheets_config.h"
#include "engine/base/log.h"
#include "fuzz_targets.h"
#include "rating/store_page_config.h"
#include "root/game_settings_installer.h"
#include "sound/privacy_config.h"
#include "time/configs.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

const std::filesystem::path& OverrideFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("reelhaven-config-fuzz-" + std::to_string(getpid()) + ".json");
  return file;
}

}  // namespace

int fuzz::ConfigOverride(const uint8_t* data, size_t size) {
  engine::log::Capture quiet;
  {
    std::ofstream out(OverrideFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::filesystem::path assets = std::filesystem::path(REELHAVEN_SOURCE_DIR) / "assets";
  const auto config = app::LoadAppConfig(assets, OverrideFile());
  // The shipped config reads; a bad override is ignored, never fatal here.
  Check(config.has_value());
  // Exactly one of the two outcome lines, matched whole: the override's own
  // text, quoted in a parse error line, may hold either.
  const std::string file = OverrideFile().string();
  const std::string applied = "Config override " + file + " applied";
  const std::string ignored = "Config override " + file + " ignored; using the built-in configuration";
  int outcomes = 0;
  for (const engine::log::Entry& entry : quiet.Entries()) outcomes += entry.text == applied || entry.text == ignored;
  Check(outcomes == 1);
  try {
    Tavrix::Configs::Load(*config);
    (void)Tavrix::Config::SheetsConfig::FromAppConfig(*config);
    (void)Tavrix::Sound::PrivacyConfig::FromAppConfig(*config);
    (void)Tavrix::RateUs::StorePageConfig::FromAppConfig(*config);
    (void)Tavrix::Ad::AdsSettings::FromAppConfig(*config);
  } catch (const Tavrix::SettingsException&) {
    // Start-up reports it naming the member and stops.
  }
  Tavrix::Configs::ResetToDefaults();
  return 0;
}
