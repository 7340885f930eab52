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

// Each reader checks the ranges its sheet's rules need (prices above 0,
// counts and cooldowns 0 or more, known kinds, weights finite with a positive
// sum) and refuses what breaks them with a line naming the sheet, the record
// and the column; a refused sheet gives nothing, as an unreadable one.

// "Map_{0}" (`sheet` names it in lines): one UpgradeConfigData per record; a
// record that breaks a rule keeps its place with no prices (the building
// keeps the prices in force).
std::optional<MapConfigData> ReadMapConfig(std::string_view csvText, std::string_view sheet);
// The same, lines naming the sheet "Map".
std::optional<MapConfigData> ReadMapConfig(std::string_view csvText);
// "WheelFortune": one WheelFortuneOnlineData per record; one broken record
// refuses the sheet (positions apply by place).
std::optional<WheelFortuneOnlineConfig> ReadWheelFortuneConfig(std::string_view csvText);
// "Slots": one SlotOnlineData per record; a broken record is left out.
std::optional<SlotOnlineConfig> ReadSlotConfig(std::string_view csvText);
// "RateUs": the first record; a sheet without records fails.
std::optional<RateUsOnlineConfig> ReadRateUsConfig(std::string_view csvText);
// "Ad": the first record; a sheet without records fails.
std::optional<AdOnlineConfig> ReadAdConfig(std::string_view csvText);

}  // namespace Tavrix::Config
