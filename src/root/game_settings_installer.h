#pragma once
// The settings asset: one settings record per subsystem, loaded once from
// assets/settings.json (one member per field below) and bound in the
// container as shared instances, so every holder sees run-time changes.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

#include "ad/ad_config.h"
#include "root/project_installer.h"
#include "engine/data/record_fields.h"
#include "fortune/wheel_fortune_config.h"
#include "map/map_manager_settings.h"
#include "raid/attack_manager_settings.h"
#include "raid/raid_manager_settings.h"
#include "rating/rate_us_config.h"
#include "slot/slot_config.h"
#include "slot/sprites_setting.h"
#include "sound/sounds_manager_settings.h"

namespace Tavrix {

class Container;

// A settings asset that cannot be read; the text names the file, the
// position and the problem. Start-up stops on it.
class SettingsException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GameSettingsInstaller {
 public:
  ProjectInstaller::Settings Main;
  Slot::SpritesSetting SpritesSetting;
  Slot::SlotConfig SlotConfig;
  MapManagerSettings MapSettings;
  Raid::RaidManagerSettings RaidSettings;
  Raid::AttackManagerSettings AttackSettings;
  WheelFortune::WheelFortuneConfig WheelFortuneConfig;
  RateUs::RateUsConfig RateUsConfig;
  Ad::AdConfig AdConfig;
  Sound::SoundsManagerSettings SoundsConfig;

  static constexpr auto Fields() {
    using G = GameSettingsInstaller;
    return std::tuple{engine::Field("Main", &G::Main),
                      engine::Field("SpritesSetting", &G::SpritesSetting),
                      engine::Field("SlotConfig", &G::SlotConfig),
                      engine::Field("MapSettings", &G::MapSettings),
                      engine::Field("RaidSettings", &G::RaidSettings),
                      engine::Field("AttackSettings", &G::AttackSettings),
                      engine::Field("WheelFortuneConfig", &G::WheelFortuneConfig),
                      engine::Field("RateUsConfig", &G::RateUsConfig),
                      engine::Field("AdConfig", &G::AdConfig),
                      engine::Field("SoundsConfig", &G::SoundsConfig)};
  }

  // Reads the asset; SettingsException when the file is missing or malformed.
  static GameSettingsInstaller LoadFile(const std::filesystem::path& path);
  // Reads asset text; `source` names it in error texts.
  static GameSettingsInstaller LoadText(std::string_view text, std::string_view source);

  // Binds every record, in field order, as an instance of its own type. The
  // installer must outlive the container.
  void Install(Container& container);
};

}  // namespace Tavrix
