/*
 * Builds the balance a run plays with, then hands its sheets to the game as events. LoadBalance
 * loads the settings first, because the number of maps in them decides which Map_N sheets
 * ReadSheets looks for. Each sheet read is kept in an optional, so SendSheets can send the same
 * balance again at a later start without touching the disk. A missing sheet leaves a note and an
 * empty optional, while one that does not parse ends the whole load with an error.
 */
#include "sim/sim_balance.h"

#include <fstream>
#include <sstream>

#include "app/asset_locator.h"
#include "config/sheet_readers.h"
#include "core/event_manager.h"

namespace sim {
namespace {

// Binary mode hands the bytes to the sheet readers as stored, line endings included. Nothing means
// the file could not be opened, which ReadSheet takes as absent; an empty file gives an empty
// string instead and goes on to the reader.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One sheet: nothing when the file is absent (noted); false when it is there
// but is not that sheet.
template <typename Holder>
bool ReadSheet(const std::filesystem::path& dir, const std::string& name,
               std::optional<Holder> (*read)(std::string_view), std::optional<Holder>& out, Balance& balance,
               std::string& error) {
  const auto path = dir / (name + ".csv");
  const auto text = ReadFile(path);
  if (!text) {
    balance.notes.push_back(name + ".csv not found: built-in values kept");
    // True alone does not mean a sheet was read: callers must also look at `out`, which is still
    // empty here.
    return true;
  }
  out = read(*text);
  if (!out) {
    error = path.string() + " is not a " + name + " sheet";
    return false;
  }
  return true;
}

bool ReadSheets(const std::filesystem::path& dir, Balance& balance, std::string& error) {
  using namespace Tavrix::Config;
  // The map kind loads only when every map's sheet answers, as in the game.
  const size_t mapCount = balance.settings.MapSettings.Maps.size();
  Tavrix::Events::ConfigsLoadedEvent maps;
  maps.Success = true;
  bool allMaps = true;
  for (size_t i = 0; i < mapCount; ++i) {
    std::optional<MapConfigData> map;
    // Sheet names count from 1, so three maps look for Map_1.csv to Map_3.csv.
    const std::string name = "Map_" + std::to_string(i + 1);
    if (!ReadSheet(dir, name, &ReadMapConfig, map, balance, error)) return false;
    if (!map) {
      // Goes on after a gap, so each absent map sheet gets its own note and a malformed later one
      // still fails the load.
      allMaps = false;
      continue;
    }
    maps.MapsConfigs.push_back(std::move(*map));
  }
  if (allMaps) {
    balance.maps = std::move(maps);
  } else {
    balance.notes.push_back("map sheets incomplete: built-in prices kept for every map");
  }

  std::optional<WheelFortuneOnlineConfig> wheel;
  std::optional<SlotOnlineConfig> slots;
  std::optional<RateUsOnlineConfig> rateUs;
  std::optional<AdOnlineConfig> ad;
  // The chain stops at the first malformed sheet, so `error` names that one and the sheets after
  // it are not opened.
  if (!ReadSheet(dir, "WheelFortune", &ReadWheelFortuneConfig, wheel, balance, error) ||
      !ReadSheet(dir, "Slots", &ReadSlotConfig, slots, balance, error) ||
      !ReadSheet(dir, "RateUs", &ReadRateUsConfig, rateUs, balance, error) ||
      !ReadSheet(dir, "Ad", &ReadAdConfig, ad, balance, error)) {
    return false;
  }
  if (wheel) balance.wheel = Tavrix::Events::WheelFortuneConfigsLoadedEvent{true, std::move(*wheel)};
  if (slots) balance.slots = Tavrix::Events::SlotConfigsLoadedEvent{true, std::move(*slots)};
  if (rateUs) balance.rateUs = Tavrix::Events::RateUsConfigsLoadedEvent{true, std::move(*rateUs)};
  if (ad) balance.ad = Tavrix::Events::AdConfigsLoadedEvent{true, std::move(*ad)};
  return true;
}

}  // namespace

std::optional<Balance> LoadBalance(const SimOptions& options, std::string& error) {
  std::filesystem::path settingsFile;
  // A given assets directory replaces the search: when it has no settings.json the load fails
  // rather than turning to the shipped assets.
  if (options.assetsDir) {
    settingsFile = *options.assetsDir / "settings.json";
  } else {
    const auto assets = app::FindAssetsDirectory(std::nullopt);
    if (!assets) {
      error = "cannot find the shipped assets beside the program or in its source tree; pass --assets DIR";
      return std::nullopt;
    }
    settingsFile = *assets / "settings.json";
  }
  if (!std::filesystem::is_regular_file(settingsFile)) {
    error = settingsFile.string() + " not found";
    return std::nullopt;
  }
  // A SettingsException becomes an error text here, so callers have a single way of failing to
  // handle; other exception types pass through.
  try {
    Balance balance;
    balance.settings = Tavrix::GameSettingsInstaller::LoadFile(settingsFile);
    balance.settingsFile = settingsFile;
    balance.sheetsDir = options.sheetsDir;
    if (balance.settings.MapSettings.Maps.empty()) {
      error = settingsFile.string() + " has no maps";
      return std::nullopt;
    }
    if (options.sheetsDir) {
      if (!std::filesystem::is_directory(*options.sheetsDir)) {
        error = options.sheetsDir->string() + " is not a directory";
        return std::nullopt;
      }
      if (!ReadSheets(*options.sheetsDir, balance, error)) return std::nullopt;
    }
    return balance;
  } catch (const Tavrix::SettingsException& e) {
    error = e.what();
    return std::nullopt;
  }
}

void SendSheets(const Balance& balance, Tavrix::EventManager& events) {
  if (balance.maps) events.Send(*balance.maps);
  if (balance.wheel) events.Send(*balance.wheel);
  if (balance.slots) events.Send(*balance.slots);
  if (balance.rateUs) events.Send(*balance.rateUs);
  if (balance.ad) events.Send(*balance.ad);
}

}  // namespace sim
