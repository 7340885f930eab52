// Online sheets that parse but break their rules (negative cooldowns and
// counts, unknown kinds, prices of 0, weights that add up to nothing or to
// infinity, cells that do not read, a header with only "id") are refused with
// a line naming the sheet, the record and the column; the game keeps the
// values in force. Played through the composition root against a loopback
// spreadsheet service.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ad/ad_config.h"
#include "engine/base/log.h"
#include "engine/data/json_record.h"
#include "fortune/wheel_fortune_config.h"
#include "loader_rig.h"
#include "map/map_manager_settings.h"
#include "rating/rate_us_config.h"
#include "slot/slot_config.h"
#include "support/game_rig.h"
#include "support/http_wait.h"

namespace Tavrix::Config {
namespace {

using engine::log::Level;

// The values a sheet would change, as text.
using Snapshot = std::string (*)(Container&);

template <typename Settings>
std::string Of(Container& c) {
  return engine::json::ToText(c.Resolve<Settings>());
}

struct RangeCase {
  const char* name;
  const char* sheet;  // "Map" scripts every map sheet
  std::string csv;
  Snapshot values;
  std::string line;
};

class SheetRanges : public testing::TestWithParam<RangeCase> {};

TEST_P(SheetRanges, ARefusedSheetKeepsTheValuesInForce) {
  const RangeCase& c = GetParam();
  loader_test::SheetService service;
  test_support::GameRig rig;
  rig.sheets.ServiceBase = service.Base();
  rig.sheets.DocumentId = "local";
  const size_t maps = test_support::ShippedSettings().MapSettings.Maps.size();
  if (std::string(c.sheet) == "Map") {
    for (size_t i = 1; i <= maps; ++i) service.Script("Map_" + std::to_string(i), {loader_test::Csv(c.csv)});
  } else {
    service.Script(c.sheet, {loader_test::Csv(c.csv)});
  }
  Container& container = rig.StartRoot().GetContainer();
  const std::string before = c.values(container);

  ASSERT_TRUE(test_support::PollUntil(
      rig.http,
      [&] {
        rig.Frames(1);
        return rig.log.Contains(Level::Error, c.line);
      },
      30.0))
      << c.name;
  // Later retries of the same sheet are refused the same way.
  rig.Frames(5);
  EXPECT_EQ(c.values(container), before) << c.name;
}

const std::string kWheelHeader = "id,Count,Weight\n";
std::string WheelRows(const std::string& count, const std::string& weight) {
  std::string rows = kWheelHeader;
  for (int i = 1; i <= 8; ++i) rows += std::to_string(i) + "," + count + "," + weight + "\n";
  return rows;
}
const std::string kSlotHeader = "id,Type_slot,Count_slots,Type_Prize,Reward\n";

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetRanges,
    testing::Values(
        RangeCase{"RateUsNegativeCooldown", "RateUs", "id,Count_Building,Cooldown\n1,10,-5\n",
                  &Of<RateUs::RateUsConfig>, "Online sheet RateUs record 1 (id 1), column Cooldown: -5 is below 0"},
        RangeCase{"RateUsNegativeBuildings", "RateUs", "id,Count_Building,Cooldown\n1,-3,100\n",
                  &Of<RateUs::RateUsConfig>, "record 1 (id 1), column Count_Building: -3 is below 0"},
        // A cell that fails to read used to count as 0 and be applied.
        RangeCase{"RateUsUnreadableCell", "RateUs", "id,Count_Building,Cooldown\n1,ten,100\n",
                  &Of<RateUs::RateUsConfig>, "column Count_Building: the value cannot be read; the sheet is refused"},
        RangeCase{"RateUsOnlyId", "RateUs", "id\n1\n", &Of<RateUs::RateUsConfig>,
                  "Online sheet RateUs has none of the columns id, Count_Building, Cooldown"},
        RangeCase{"AdNegativeCooldown", "Ad", "id,Cooldown,Reward_Spin_Count,Coin_Spin_Count\n1,-1,5,10000\n",
                  &Of<Ad::AdConfig>, "Online sheet Ad record 1 (id 1), column Cooldown: -1 is below 0"},
        RangeCase{"AdNoSpins", "Ad", "id,Cooldown,Reward_Spin_Count,Coin_Spin_Count\n1,30,0,10000\n",
                  &Of<Ad::AdConfig>, "column Reward_Spin_Count: 0 is below 1"},
        // The draw's sum overflowed and the spin paid nothing.
        RangeCase{"WheelHugeWeights", "WheelFortune", WheelRows("2147483647", "3.4e38"),
                  &Of<WheelFortune::WheelFortuneConfig>, "the weights add up to inf, not a positive finite number"},
        RangeCase{"WheelNoWeight", "WheelFortune", WheelRows("100", "0"), &Of<WheelFortune::WheelFortuneConfig>,
                  "the weights add up to 0, not a positive finite number"},
        RangeCase{"WheelNegativeCount", "WheelFortune", WheelRows("-100", "1"),
                  &Of<WheelFortune::WheelFortuneConfig>,
                  "Online sheet WheelFortune record 1 (id 1), column Count: -100 is below 0; the sheet is refused"},
        RangeCase{"WheelNotANumber", "WheelFortune", WheelRows("100", "nan"), &Of<WheelFortune::WheelFortuneConfig>,
                  "column Weight: the value cannot be read; the sheet is refused"},
        RangeCase{"SlotUnknownKind", "Slots", kSlotHeader + "1,Dragon,3,Coin,100\n", &Of<Slot::SlotConfig>,
                  "Online sheet Slots record 1 (id 1), column Type_slot: the value cannot be read; the record is "
                  "refused"},
        RangeCase{"SlotNegativeCount", "Slots", kSlotHeader + "1,BigCoin,-1,Coin,100\n", &Of<Slot::SlotConfig>,
                  "column Count_slots: -1 is not from 1 to 3"},
        RangeCase{"SlotNoPrize", "Slots", kSlotHeader + "1,BigCoin,3,None,100\n", &Of<Slot::SlotConfig>,
                  "column Type_Prize: no TypePrize is given"},
        RangeCase{"MapFreeBuilding", "Map", "id,Upgrade_prices\n1,0\n,200\n", &Of<MapManagerSettings>,
                  "Online sheet Map_1 record 1 (id 1), column Upgrade_prices: value 1 (0) is below 1"}),
    [](const testing::TestParamInfo<RangeCase>& param) { return param.param.name; });

// Every request of a load fails: each kind reports its give-up once (the
// maps' retries alone used to log it over and over).
TEST(SheetGiveUp, IsReportedOncePerKind) {
  test_support::RefusingPort refused;
  test_support::GameRig rig;
  rig.sheets.ServiceBase = refused.Url("");
  rig.sheets.DocumentId = "local";
  rig.StartRoot();
  const std::string maps = "Cant load online configs, use ofline configs";
  const std::string wheel = "Cant load online configs, use offline configs for WheelFortune";
  const std::string slot = "Cant load online configs, use offline configs for Slot";
  ASSERT_TRUE(test_support::PollUntil(
      rig.http,
      [&] {
        rig.Frames(1);
        return rig.log.Contains(Level::Error, wheel) && rig.log.Contains(Level::Error, slot) &&
               rig.log.Count(Level::Error, maps) >= 3;
      },
      60.0));
  rig.Run(10.0);
  // Maps, rate-us and ad share one text.
  EXPECT_EQ(rig.log.Count(Level::Error, maps), 3u);
  EXPECT_EQ(rig.log.Count(Level::Error, wheel), 1u);
  EXPECT_EQ(rig.log.Count(Level::Error, slot), 1u);
}

}  // namespace
}  // namespace Tavrix::Config
