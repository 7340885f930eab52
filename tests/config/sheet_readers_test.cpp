// Every online sheet read from a small text, and texts that are not sheets.

#include "config/sheet_readers.h"
#include "engine/base/log.h"
#include "german_locale.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Tavrix::Config {
namespace {

using engine::log::Capture;
using engine::log::Level;

// The first column marks records: a filled cell starts one, and a line with an empty first cell
// adds its value to the record above. So 50, 75 and 120 all land in record 1.
TEST(SheetReaders, MapSheetGivesOneRecordPerBuilding) {
  Capture capture;
  const auto map = ReadMapConfig(
      "id,Upgrade_prices\n"
      "1,50\n"
      ",75\n"
      ",120\n"
      "2,\n"
      ",300\n"
      "3,10\n");
  ASSERT_TRUE(map);
  ASSERT_EQ(map->UpradesConfigData.size(), 3u);
  EXPECT_EQ(map->UpradesConfigData[0].UpgradePrices, (std::vector<int32_t>{50, 75, 120}));
  // Record 2 opens with an empty price cell, which leaves its whole list unset. The 300 on its
  // continuation line is dropped, not kept as a one-item list, and nothing is logged about it.
  EXPECT_FALSE(map->UpradesConfigData[1].UpgradePrices.has_value());
  EXPECT_EQ(map->UpradesConfigData[2].UpgradePrices, (std::vector<int32_t>{10}));
  EXPECT_EQ(map->UpradesConfigData[2].Id, 3);
  EXPECT_TRUE(capture.Entries().empty());
}

// Quotes around header names and numbers are stripped before columns are matched and cells are
// parsed. The last line has no newline at its end and must still give a record.
TEST(SheetReaders, WheelSheetWithEveryCellQuoted) {
  const auto wheel = ReadWheelFortuneConfig(
      "\"id\",\"Count\",\"Weight\"\n"
      "\"1\",\"100\",\"10\"\n"
      "\"2\",\"200\",\"5\"");
  ASSERT_TRUE(wheel);
  ASSERT_EQ(wheel->wheelFortuneOnlineDatas.size(), 2u);
  EXPECT_EQ(wheel->wheelFortuneOnlineDatas[0].Count, 100);
  EXPECT_EQ(wheel->wheelFortuneOnlineDatas[0].Weight, 10.0f);
  EXPECT_EQ(wheel->wheelFortuneOnlineDatas[1].Count, 200);
  EXPECT_EQ(wheel->wheelFortuneOnlineDatas[1].Weight, 5.0f);
}

// Columns are bound by header name, so their order is free, and the unknown Note column is passed
// over without a log line. A carriage return left on a line would stick to its last cell.
TEST(SheetReaders, SlotSheetWithCrLfLinesAndFreeColumnOrder) {
  Capture capture;
  const auto slot = ReadSlotConfig(
      "id,Type_Prize,Reward,Type_slot,Count_slots,Note\r\n"
      "1,Coin,100,BigCoin,3,big win\r\n"
      ",,200,,,\r\n"
      ",,300,,,\r\n"
      "2,Energy,5,Energy,2,\r\n");
  ASSERT_TRUE(slot);
  ASSERT_EQ(slot->SlotOnlineDatas.size(), 2u);
  const SlotOnlineData& first = slot->SlotOnlineDatas[0];
  EXPECT_EQ(first.TypeSlot, TypeSlot::BigCoin);
  EXPECT_EQ(first.CountSlots, 3);
  EXPECT_EQ(first.TypePrize, TypePrize::Coin);
  // Only Reward is filled on the two continuation lines. Their empty cells in the other columns
  // leave the kind, count and prize of record 1 as they were.
  EXPECT_EQ(first.Rewards, (std::vector<int32_t>{100, 200, 300}));
  EXPECT_EQ(slot->SlotOnlineDatas[1].TypePrize, TypePrize::Energy);
  EXPECT_EQ(slot->SlotOnlineDatas[1].Rewards, (std::vector<int32_t>{5}));
  EXPECT_TRUE(capture.Entries().empty());
}

TEST(SheetReaders, RateUsAndAdUseTheFirstRecordOnly) {
  Capture capture;
  const auto rate = ReadRateUsConfig("id,Count_Building,Cooldown\n1,,3600.5\n2,7,1\n");
  ASSERT_TRUE(rate);
  // An empty cell is not an unreadable one: it leaves the count at 0 and the sheet is still
  // accepted. The 7 of the second record must not show up here.
  EXPECT_EQ(rate->CountBuilding, 0);
  EXPECT_EQ(rate->Cooldown, 3600.5f);
  // Any first column marks where records start, here a value column.
  const auto ad = ReadAdConfig("Coin_Spin_Count,id,Reward_Spin_Count,Cooldown\n50,1,3,90\n40,2,1,1\n");
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad->Cooldown, 90.0f);
  EXPECT_EQ(ad->CountSpinRewardAd, 3);
  EXPECT_EQ(ad->CountCoinRewardAd, 50);
}

// The cell that fails to read does not count as 0: the wheel sheet, whose
// positions apply together, is refused.
TEST(SheetReaders, DecimalCommaDeviceFailsToReadAPoint) {
  // The results and the capture outlive the block below, so the checks run after the previous
  // locale is back.
  std::optional<WheelFortuneOnlineConfig> wheel;
  std::optional<WheelFortuneOnlineConfig> commas;
  Capture capture;
  {
    const testing::GermanNumbers german;
    if (!german.Active()) GTEST_SKIP() << "no de_DE locale on this system";
    // Only the 0.5 of record 1 fails under the decimal comma. Record 2 would read, yet the whole
    // sheet is refused. The quotes keep the comma in 0,5 from splitting the cell.
    wheel = ReadWheelFortuneConfig("id,Count,Weight\n1,10,0.5\n2,20,\"0,5\"\n");
    commas = ReadWheelFortuneConfig("id,Count,Weight\n1,10,\"1,5\"\n2,20,\"0,5\"\n");
  }
  EXPECT_FALSE(wheel);
  // The failing cell leaves two lines, one from the parser and one naming the sheet, record and
  // column. Each must appear exactly once.
  EXPECT_EQ(capture.Count(Level::Error, "Cant parse field 'Weight' with key 'Weight' value of '0.5' to type 'float'"),
            1u);
  EXPECT_EQ(capture.Count(Level::Error, "Online sheet WheelFortune record 1 (id 1), column Weight: the value cannot be "
                                        "read; the sheet is refused"),
            1u);
  ASSERT_TRUE(commas);
  EXPECT_EQ(commas->wheelFortuneOnlineDatas[0].Weight, 1.5f);
  EXPECT_EQ(commas->wheelFortuneOnlineDatas[1].Weight, 0.5f);
}

TEST(SheetReaders, TextsThatAreNotTheSheetFail) {
  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  // Missing columns are reported ahead of layout faults: the viewport line splits into two cells
  // under a one-column header, yet the error is about the columns. With id and Cooldown present,
  // the same kind of extra cell is reported as column 3 of 3.
  const std::vector<Case> cases = {
      {"html page, one column",
       "<!DOCTYPE html>\n<html lang=\"en\">\n<head><title>Error 404 (Not Found)</title></head>\n</html>\n",
       "Online sheet RateUs has none of the columns id, Count_Building, Cooldown"},
      {"html page wider below its first line",
       "<!DOCTYPE html>\n<meta name=viewport content=\"initial-scale=1, width=device-width\">\n",
       "Online sheet RateUs has none of the columns id, Count_Building, Cooldown"},
      {"sheet with a header wider below", "id,Cooldown\n1,2,3\n", "header has no name for column 3 of 3"},
      {"html page on one line", "<html><body>Error</body></html>",
       "Online sheet RateUs has none of the columns id, Count_Building, Cooldown"},
      {"no record", "id,Count_Building,Cooldown\n", "Online sheet RateUs has no record"},
      {"repeated column", "id,Cooldown,Cooldown\n1,2,3\n", "header repeats column 'Cooldown'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case keeps an error logged by an earlier text from satisfying this
    // one.
    Capture capture;
    EXPECT_FALSE(ReadRateUsConfig(c.text));
    EXPECT_TRUE(capture.Contains(Level::Error, c.error))
        << (capture.Entries().empty() ? "" : capture.Entries()[0].text);
  }
  Capture capture;
  const std::string html = "<html>\n<body>Sign in</body>\n</html>\n";
  EXPECT_FALSE(ReadMapConfig(html));
  EXPECT_FALSE(ReadWheelFortuneConfig(html));
  EXPECT_FALSE(ReadSlotConfig(html));
  EXPECT_FALSE(ReadAdConfig(html));
  EXPECT_FALSE(ReadSlotConfig("<html><body>Error</body></html>"));
  // One line for each of the five calls above, the slot reader being called twice.
  EXPECT_EQ(capture.Count(Level::Error, "has none of the columns"), 5u);
}

// A header naming none of the sheet's columns is refused from the header
// alone: the lines below it are never grouped (this one would otherwise be
// refused for its layout, and a wide one would cost columns x lines).
TEST(SheetReaders, HeaderWithoutTheColumnsIsRefusedBeforeGrouping) {
  Capture capture;
  std::string text = "Name";
  for (int c = 1; c < 4004; ++c) text += ",c" + std::to_string(c);
  // The empty first cell makes this line a continuation with no record before it, which grouping
  // would complain about.
  text += "\n,stray\n";
  for (int r = 0; r < 100; ++r) text += "1\n";
  EXPECT_FALSE(ReadAdConfig(text));
  // Exactly one entry shows that no layout error was logged as well, and makes reading entry 0
  // below valid.
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].text,
            "Online sheet Ad has none of the columns id, Cooldown, Reward_Spin_Count, Coin_Spin_Count");
}

// One known column among thousands of others: the sheet is read, each row
// from the columns it binds only.
TEST(SheetReaders, WideSheetWithOneKnownColumnIsRead) {
  Capture capture;
  std::string text = "id,Cooldown";
  for (int c = 0; c < 4004; ++c) text += ",c" + std::to_string(c);
  text += "\n1,30\n";
  // These rows hold one cell under a header of 4006 columns. Short rows are accepted, and reading
  // every column of every row would mean about 40 million cells.
  for (int r = 2; r <= 10000; ++r) text += std::to_string(r) + "\n";
  const auto ad = ReadAdConfig(text);
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad->Cooldown, 30.0f);
}

// A header alone gives a present but empty list here, while the single-record RateUs sheet fails
// with "has no record". Callers must therefore tell an empty list from a failed read.
TEST(SheetReaders, ListSheetsWithoutRecordsAreEmptyNotFailed) {
  const auto wheel = ReadWheelFortuneConfig("id,Count,Weight\n");
  ASSERT_TRUE(wheel);
  EXPECT_TRUE(wheel->wheelFortuneOnlineDatas.empty());
}

}  // namespace
}  // namespace Tavrix::Config
