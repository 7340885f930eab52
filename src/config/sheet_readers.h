#pragma once
// Turns the text of one online sheet into its result holder. Nothing means the
// text is not that sheet (it was logged): the caller treats it as a failed
// request. Field-level problems are logged by the binding and do not fail.

#include "config/ad_online_config.h"
#include "config/map_config_data.h"
#include "config/rate_us_online_config.h"
#include "config/slot_online_config.h"
#include "config/wheel_fortune_online_config.h"

#include <optional>
#include <string_view>

namespace Tavrix::Config {

// "Map_{0}": one UpgradeConfigData per record.
std::optional<MapConfigData> ReadMapConfig(std::string_view csvText);
// "WheelFortune": one WheelFortuneOnlineData per record.
std::optional<WheelFortuneOnlineConfig> ReadWheelFortuneConfig(std::string_view csvText);
// "Slots": one SlotOnlineData per record.
std::optional<SlotOnlineConfig> ReadSlotConfig(std::string_view csvText);
// "RateUs": the first record; a sheet without records fails.
std::optional<RateUsOnlineConfig> ReadRateUsConfig(std::string_view csvText);
// "Ad": the first record; a sheet without records fails.
std::optional<AdOnlineConfig> ReadAdConfig(std::string_view csvText);

}  // namespace Tavrix::Config
