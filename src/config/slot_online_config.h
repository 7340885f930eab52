#pragma once
// The online slot sheet: one entry per winning combination, in sheet order.

#include "config/slot_online_data.h"

#include <vector>

namespace Tavrix::Config {

struct SlotOnlineConfig {
  std::vector<SlotOnlineData> SlotOnlineDatas;

  bool operator==(const SlotOnlineConfig&) const = default;
};

}  // namespace Tavrix::Config
