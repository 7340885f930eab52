// Binding records to row records: defaults, missing columns and unreadable
// values with their log lines.

#include "config/ad_online_config.h"
#include "config/parse_config.h"
#include "config/slot_online_data.h"
#include "config/upgrade_config_data.h"
#include "config/wheel_fortune_online_data.h"
#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavrix::Config {
namespace {

using engine::log::Capture;
using engine::log::Level;

// Gathers the captured log texts in order, so a test can compare the whole list at once. An entry
// of another level fails the test but is still collected, so the comparison shows it too.
std::vector<std::string> Texts(const Capture& capture) {
  std::vector<std::string> texts;
  for (const auto& entry : capture.Entries()) {
    EXPECT_EQ(entry.level, Level::Error) << entry.text;
    texts.push_back(entry.text);
  }
  return texts;
}

// A text that cannot be parsed, or has no record, fails the test and gives an empty record, so
// front() is never called on an empty list and the caller still runs to its end.
CsvRecord FirstRecord(const std::string& text) {
  const auto records = parseConfig(text);
  EXPECT_TRUE(records && !records->empty()) << text;
  return records && !records->empty() ? records->front() : CsvRecord{};
}

TEST(CsvBinding, MissingColumnsAreLoggedPerFieldAndKeepDefaults) {
  Capture capture;
  // The header misspells Weight, and names must match exactly, so 2.5 belongs to a column nobody
  // asks for. The unknown column itself is not logged; only the two fields left without a column
  // are.
  const WheelFortuneOnlineData row(FirstRecord("id,Wieght\n4,2.5"));
  EXPECT_EQ(row.Id, 4);
  EXPECT_EQ(row.Count, 0);
  EXPECT_EQ(row.Weight, 0.0f);
  EXPECT_EQ(Texts(capture), (std::vector<std::string>{"Cant find 'Count' key for field 'Count'",
                                                      "Cant find 'Weight' key for field 'Weight'"}));
}

TEST(CsvBinding, IdIsBoundFirstThenTheRecordsOwnFields) {
  Capture capture;
  // The only column is x, so no field finds its key. The order of the lines shows the order of
  // binding, and the row must still equal a default one.
  const SlotOnlineData row(FirstRecord("x\n1"));
  EXPECT_EQ(Texts(capture), (std::vector<std::string>{
                                "Cant find 'id' key for field 'Id'",
                                "Cant find 'Type_slot' key for field 'TypeSlot'",
                                "Cant find 'Count_slots' key for field 'CountSlots'",
                                "Cant find 'Type_Prize' key for field 'TypePrize'",
                                "Cant find 'Reward' key for field 'Rewards'",
                            }));
  EXPECT_EQ(row, SlotOnlineData());
}

TEST(CsvBinding, UnreadableValuesLogTheFailureThenTheFieldLine) {
  Capture capture;
  // The three lines form one record, because the second and third have an empty first cell. Reward
  // collects 10, x and 30, and the single bad value makes the whole array fail: neither 10 nor 30
  // is kept.
  const SlotOnlineData row(
      FirstRecord("id,Type_slot,Count_slots,Type_Prize,Reward\n2,bigcoin,3.5,Coin,10\n,,,,x\n,,,,30"));
  EXPECT_EQ(Texts(capture),
            (std::vector<std::string>{
                "'bigcoin' is not a name of TypeSlot",
                "Cant parse field 'TypeSlot' with key 'Type_slot' value of 'bigcoin' to type 'TypeSlot'",
                "'3.5' is not an integer",
                "Cant parse field 'CountSlots' with key 'Count_slots' value of '3.5' to type 'int'",
                "'x' is not an integer",
                "Cant parse field 'Rewards' with key 'Reward' value of '[10, x, 30]' to type 'int[]'",
            }));
  EXPECT_EQ(row.Id, 2);
  EXPECT_EQ(row.TypeSlot, TypeSlot::None);
  EXPECT_EQ(row.CountSlots, 0);
  // A failed field does not stop the ones after it: Type_Prize comes after two unreadable cells
  // and is still bound.
  EXPECT_EQ(row.TypePrize, TypePrize::Coin);
  EXPECT_FALSE(row.Rewards.has_value());
}

TEST(CsvBinding, OutOfRangeNumbersFailLikeUnreadableOnes) {
  Capture capture;
  // 1e40 is above the largest float, about 3.4e38, and 99999999999 is above 2147483647. The value
  // -5 fits an int, so it is taken as it stands; binding does not refuse negative counts.
  const AdOnlineConfig row(FirstRecord("id,Cooldown,Reward_Spin_Count,Coin_Spin_Count\n1,1e40,99999999999,-5"));
  EXPECT_EQ(Texts(capture),
            (std::vector<std::string>{
                "'1e40' is out of range for float",
                "Cant parse field 'Cooldown' with key 'Cooldown' value of '1e40' to type 'float'",
                "'99999999999' is out of range for int",
                "Cant parse field 'CountSpinRewardAd' with key 'Reward_Spin_Count' value of '99999999999' to "
                "type 'int'",
            }));
  // Unreadable values give nothing: the values in force stay.
  EXPECT_FALSE(row.Cooldown.has_value());
  EXPECT_FALSE(row.CountSpinRewardAd.has_value());
  EXPECT_EQ(row.CountCoinRewardAd, -5);
}

TEST(CsvBinding, EmptyOrMissingFirstTextKeepsTheDefaultSilently) {
  Capture capture;
  // The array's own cell is empty, so its continuation values are not read;
  // the record's line is shorter than the header for the last column.
  const auto records = parseConfig("id,Upgrade_prices,Count,Weight\n1,,\n,75,3,4\n,120");
  ASSERT_TRUE(records);
  // Two row types bind from the same record, each taking its own columns and ignoring the rest
  // without a log line.
  const UpgradeConfigData upgrade(records->front());
  const WheelFortuneOnlineData wheel(records->front());
  EXPECT_EQ(upgrade.Id, 1);
  EXPECT_FALSE(upgrade.UpgradePrices.has_value());
  // The line "1,," ends before the Count column, so the first value of Count is missing and the 3
  // below it is only a continuation. A single value is read from the first cell alone, hence 0 and
  // not 3.
  EXPECT_EQ(wheel.Count, 0);
  EXPECT_EQ(wheel.Weight, 0.0f);
  EXPECT_TRUE(capture.Entries().empty());
}

TEST(CsvBinding, ArraysTakeTheFirstCellThenEveryContinuationValue) {
  // The blank line does not end the record; the 2 in the first column does. That is why 120 still
  // belongs to record 1 and 9 does not.
  const UpgradeConfigData row(FirstRecord("id,Upgrade_prices\n1,50\n,75\n\n,120\n2,9"));
  EXPECT_EQ(row.UpgradePrices, (std::vector<int32_t>{50, 75, 120}));
}

}  // namespace
}  // namespace Tavrix::Config
