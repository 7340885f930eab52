#pragma once
// Records of the config loader: one per online sheet, sent when the sheet has
// been loaded or has finally failed (Success false, no data).

#include <memory>
#include <vector>

namespace Tavrix {
struct MapConfigData;
struct SlotOnlineConfig;
struct WheelFortuneOnlineConfig;
struct RateUsOnlineConfig;
struct AdOnlineConfig;
}  // namespace Tavrix

namespace Tavrix::Events {

struct ConfigsLoadedEvent {
  bool Success = false;
  std::vector<std::shared_ptr<const MapConfigData>> MapsConfigs;  // one per map, in map order
};

struct SlotConfigsLoadedEvent {
  bool Success = false;
  std::shared_ptr<const Tavrix::SlotOnlineConfig> SlotOnlineConfig;
};

struct WheelFortuneConfigsLoadedEvent {
  bool Success = false;
  std::shared_ptr<const Tavrix::WheelFortuneOnlineConfig> WheelFortuneOnlineConfig;
};

struct RateUsConfigsLoadedEvent {
  bool Success = false;
  std::shared_ptr<const Tavrix::RateUsOnlineConfig> RateUsOnlineConfig;
};

struct AdConfigsLoadedEvent {
  bool Success = false;
  std::shared_ptr<const Tavrix::AdOnlineConfig> AdOnlineConfig;
};

}  // namespace Tavrix::Events
