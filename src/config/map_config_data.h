#pragma once
// The online prices of one map: one entry per building, in building order.

#include "config/upgrade_config_data.h"

#include <vector>

namespace Tavrix::Config {

struct MapConfigData {
  std::vector<UpgradeConfigData> UpradesConfigData;

  bool operator==(const MapConfigData&) const = default;
};

}  // namespace Tavrix::Config
