#pragma once
// The online wheel sheet: one entry per wheel position, in wheel order.

#include "config/wheel_fortune_online_data.h"

#include <vector>

namespace Tavrix::Config {

struct WheelFortuneOnlineConfig {
  std::vector<WheelFortuneOnlineData> wheelFortuneOnlineDatas;

  bool operator==(const WheelFortuneOnlineConfig&) const = default;
};

}  // namespace Tavrix::Config
