#pragma once
// What a simulation plays with: the settings asset (shipped, or of an
// --assets directory) and, from a --sheets directory, the balance sheets the
// config loader would fetch. The sheets are sent as the loader's events right
// after every start, so the managers apply them through their own handlers,
// exactly as when the online sheets arrive.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "root/game_settings_installer.h"
#include "events/config_events.h"
#include "sim/sim_options.h"

namespace Tavrix {
class EventManager;
}

namespace sim {

struct Balance {
  Tavrix::GameSettingsInstaller settings;
  std::filesystem::path settingsFile;
  std::optional<std::filesystem::path> sheetsDir;
  // Sheets that were found and read; a kind without one keeps the built-in
  // values, as when its download fails.
  std::optional<Tavrix::Events::ConfigsLoadedEvent> maps;
  std::optional<Tavrix::Events::WheelFortuneConfigsLoadedEvent> wheel;
  std::optional<Tavrix::Events::SlotConfigsLoadedEvent> slots;
  std::optional<Tavrix::Events::RateUsConfigsLoadedEvent> rateUs;
  std::optional<Tavrix::Events::AdConfigsLoadedEvent> ad;
  // What the reader noticed (a missing sheet), for the report's header.
  std::vector<std::string> notes;
};

// Reads the settings and the sheets the options name. Nothing, with `error`
// set, when the settings or a sheet cannot be read.
std::optional<Balance> LoadBalance(const SimOptions& options, std::string& error);

// Sends every sheet read, in the loader's order (maps, wheel, slots, rate-us,
// ad), each with Success true.
void SendSheets(const Balance& balance, Tavrix::EventManager& events);

}  // namespace sim
