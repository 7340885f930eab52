#pragma once
// Records of the config loader: one per online sheet, sent when the sheet has
// been loaded (Success true) or has finally failed (Success false, no data).

#include <vector>

#include "config/ad_online_config.h"
#include "config/map_config_data.h"
#include "config/rate_us_online_config.h"
#include "config/slot_online_config.h"
#include "config/wheel_fortune_online_config.h"

namespace Tavrix::Events {

struct ConfigsLoadedEvent {
  bool Success = false;
  std::vector<Config::MapConfigData> MapsConfigs;  // one per map, in map order
};

struct SlotConfigsLoadedEvent {
  bool Success = false;
  Config::SlotOnlineConfig SlotOnlineConfig;
};

struct WheelFortuneConfigsLoadedEvent {
  bool Success = false;
  Config::WheelFortuneOnlineConfig WheelFortuneOnlineConfig;
};

struct RateUsConfigsLoadedEvent {
  bool Success = false;
  Config::RateUsOnlineConfig RateUsOnlineConfig;
};

struct AdConfigsLoadedEvent {
  bool Success = false;
  Config::AdOnlineConfig AdOnlineConfig;
};

}  // namespace Tavrix::Events
