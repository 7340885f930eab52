// The slot machine's balance as shipped: the settings check at start-up, the
// shape of the shipped table, the online sheet holding the same rows, and the
// coins a spin pays at map 0 computed from the strip and the table against a
// long seeded run of the engine.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "config/sheet_readers.h"
#include "engine/base/random.h"
#include "slot_rig.h"

namespace slot_test {
namespace {

using engine::log::Level;

// Tests the slot machine's numbers at three levels: rejecting malformed settings text, comparing
// the shipped table with its sheet, and weighing the coins a spin pays against map prices and a
// simulated run. LoadError turns the loader's exception into text, with an empty string meaning
// the settings were accepted. ExpectedCoinsPerSpin gives the calculated mean; its overload for a
// later map reduces each row to one reward and reuses the first. The simulations seed the random
// engine before the machine starts, then alternate TryGenerate with TryGetPrize and end each
// attack or raid before spinning again.
std::string LoadError(const std::string& slotConfig) {
  try {
    // The argument must be a complete JSON object, because it is pasted in as the value of
    // SlotConfig. The file name is just the label that reappears in the error text. An exception
    // of another type is not caught here and fails the calling test.
    Tavrix::GameSettingsInstaller::LoadText(R"({"SlotConfig": )" + slotConfig + "}", "settings.json");
  } catch (const Tavrix::SettingsException& e) {
    return e.what();
  }
  return "";
}

TEST(SlotSettings, ABrokenSlotConfigStopsStartUpNamingTheField) {
  // These fragments are valid members without outer braces, so a case can join them with commas
  // and add one broken field. The strip uses symbols 1 to 6; the cases below take 0 and 7 as the
  // values just outside that range.
  const std::string strip = R"("Slots": [1, 2, 3, 4, 5, 6])";
  const std::string looks = R"("SlotLevelsMap": ["Look"])";
  const std::string row = R"({"TypeSlot": 1, "CountSlots": 1, "TypePrize": 1, "Rewards": [10]})";
  struct Case {
    std::string config;
    std::string error;
  };
  // Indexes in the expected texts count from zero. The first Prizes case puts the valid row in
  // front of the broken one, so the error must say Prizes[1], which shows that the loader reports
  // the real position and not just the first row.
  const Case cases[] = {
      {"{" + looks + R"(, "Slots": []})", "SlotConfig.Slots: the reel strip is empty"},
      {"{" + looks + R"(, "Slots": [1, 0]})", "SlotConfig.Slots[1]: 0 is not a reel symbol"},
      {"{" + strip + ", " + looks + R"(, "Prizes": [)" + row +
           R"(, {"TypeSlot": 2, "CountSlots": 2, "TypePrize": 1, "Rewards": []}]})",
       "SlotConfig.Prizes[1].Rewards: the row has no rewards, it needs one per map"},
      {"{" + strip + ", " + looks + R"(, "Prizes": [{"TypeSlot": 2, "CountSlots": 2, "TypePrize": 1}]})",
       "SlotConfig.Prizes[0].Rewards: the row has no rewards"},
      {"{" + strip + ", " + looks +
           R"(, "Prizes": [{"TypeSlot": 2, "CountSlots": 4, "TypePrize": 1, "Rewards": [1]}]})",
       "SlotConfig.Prizes[0].CountSlots: 4 reels, it must be 1, 2 or 3"},
      {"{" + strip + ", " + looks +
           R"(, "Prizes": [{"TypeSlot": 2, "CountSlots": 1, "TypePrize": 1, "Rewards": [5, -1]}]})",
       "SlotConfig.Prizes[0].Rewards[1]: -1 is negative"},
      {"{" + strip + ", " + looks + R"(, "TimeUpdateEnergy": 0})", "SlotConfig.TimeUpdateEnergy: 0 seconds"},
      {"{" + strip + ", " + looks + R"(, "DropCheat": {"SlotsDrop": [5], "GuaranteedDropout": 0}})",
       "SlotConfig.DropCheat.GuaranteedDropout: 0 would force every spin"},
      {"{" + strip + ", " + looks +
           R"(, "SpecialDropCheats": [{"SlotsDrop": [5], "GuaranteedDropout": 9}, {"SlotsDrop": [7], "GuaranteedDropout": 9}]})",
       "SlotConfig.SpecialDropCheats[1].SlotsDrop[0]: 7 is not a reel symbol"},
      {"{" + strip + R"(, "SlotLevelsMap": []})", "SlotConfig.SlotLevelsMap: no machine look is given"},
  };
  for (const Case& c : cases) {
    const std::string error = LoadError(c.config);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the message may continue with more detail. A config that loads returns an empty string,
    // gives npos here and fails.
    EXPECT_EQ(error.rfind("Settings file settings.json: " + c.error, 0), 0u) << c.config << "\nerror: " << error;
  }
  // The same fragments with nothing broken must load. Without this check, a mistake in the shared
  // pieces could be what the cases above are rejected for.
  EXPECT_EQ(LoadError("{" + strip + ", " + looks + ", \"Prizes\": [" + row + "]}"), "");
}

TEST(SlotSettings, TheShippedTableIsComplete) {
  const SlotConfig config = ShippedSettings().SlotConfig;
  EXPECT_GE(config.Slots.size(), 12u);
  EXPECT_LE(config.Slots.size(), 20u);
  for (TypeSlot symbol : {TypeSlot::LittleCoin, TypeSlot::BigCoin, TypeSlot::Energy, TypeSlot::Protect,
                          TypeSlot::Attack, TypeSlot::Raid}) {
    EXPECT_NE(std::find(config.Slots.begin(), config.Slots.end(), symbol), config.Slots.end());
  }
  // Has to stop the test on an empty table, since front() on an empty vector is undefined.
  ASSERT_FALSE(config.Prizes.empty());
  // The first row's reward count serves as the number of maps; the other rows and the list of
  // machine looks are then held to it.
  const size_t maps = config.Prizes.front().Rewards.size();
  EXPECT_GE(maps, 6u);
  for (const PrizeSlot& row : config.Prizes) EXPECT_EQ(row.Rewards.size(), maps) << "one reward per map";
  EXPECT_EQ(config.SlotLevelsMap.size(), maps);
  EXPECT_EQ(config.DropCheat.SlotsDrop.size(), 3u);
  EXPECT_LE(config.DropCheat.GuaranteedDropout, 36) << "an attack, raid or shield every few dozen spins";
}

TEST(SlotSettings, TheShippedSheetHoldsTheShippedTable) {
  std::ifstream file(std::string(REELHAVEN_SOURCE_DIR) + "/assets/sheets/Slots.csv", std::ios::binary);
  ASSERT_TRUE(file);
  std::stringstream text;
  text << file.rdbuf();
  // Created before the sheet is read so that errors logged while parsing are counted. A reader
  // that skips a bad row could still return a value, and the count reveals that.
  engine::log::Capture capture;
  const auto sheet = Tavrix::Config::ReadSlotConfig(text.str());
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(capture.Count(Level::Error), 0u);
  const SlotConfig config = ShippedSettings().SlotConfig;
  // The loop indexes both lists with one counter, so unequal sizes must end the test here. Row
  // order matters too: the same rows in another order fail.
  ASSERT_EQ(sheet->SlotOnlineDatas.size(), config.Prizes.size());
  for (size_t i = 0; i < config.Prizes.size(); ++i) {
    const auto& data = sheet->SlotOnlineDatas[i];
    const PrizeSlot& row = config.Prizes[i];
    EXPECT_EQ(data.TypeSlot, row.TypeSlot) << "row " << i;
    EXPECT_EQ(data.CountSlots, row.CountSlots) << "row " << i;
    EXPECT_EQ(data.TypePrize, row.TypePrize) << "row " << i;
    // The sheet's rewards are optional, so the table's list is wrapped to compare like with like.
    // A row without rewards in the sheet is then unequal instead of being dereferenced.
    EXPECT_EQ(data.Rewards, std::optional(row.Rewards)) << "row " << i;
  }
}

// Expected coins of one spin at map 0 and bet 1, from the strip's symbol
// chances and the coin rows: a row pays when its symbol shows on exactly
// CountSlots of three independent reels. That holds for a table whose coin
// rows are on coin symbols and whose other rows need two or three reels
// (so no other row can end the walk before a coin row that matches).
double ExpectedCoinsPerSpin(const SlotConfig& config) {
  const double n = static_cast<double>(config.Slots.size());
  double expected = 0;
  for (const PrizeSlot& row : config.Prizes) {
    if (row.TypePrize != TypePrize::Coin) {
      // A failed expectation in this helper is recorded against the calling test and the sum
      // carries on, so the returned value means little once this has failed.
      EXPECT_GE(row.CountSlots, 2) << "a one-reel row that is not coins could end the walk before coin rows";
      continue;
    }
    EXPECT_TRUE(row.TypeSlot == TypeSlot::LittleCoin || row.TypeSlot == TypeSlot::BigCoin);
    const double p = static_cast<double>(std::count(config.Slots.begin(), config.Slots.end(), row.TypeSlot)) / n;
    const int k = row.CountSlots;
    // The number of ways to choose which k of the three reels show the symbol: 3 for one or two
    // reels, 1 for three. With 3 such symbols on a strip of 12, p is 0.25, and a one-reel row
    // paying 10 adds 3 * 0.25 * 0.5625 * 10, about 4.22 coins.
    const double ways = k == 1 || k == 2 ? 3 : 1;
    expected += ways * std::pow(p, k) * std::pow(1 - p, 3 - k) * row.Rewards.at(0);
  }
  return expected;
}

// Expected coins of one spin on map `map` (bet 1, no drops), as above.
double ExpectedCoinsPerSpin(SlotConfig config, size_t map) {
  // The config is taken by value, so cutting the rewards down leaves the caller's table intact. A
  // map beyond the last reward uses the last one, while an empty list makes at() throw. The reward
  // is copied into the new list before the old one is replaced.
  for (PrizeSlot& row : config.Prizes) row.Rewards = {row.Rewards.at(std::min(map, row.Rewards.size() - 1))};
  return ExpectedCoinsPerSpin(config);
}

TEST(SlotBalance, TheFirstMapTakesOneToTwoDaysOfSpinsAndLaterMapsTakeLonger) {
  const Tavrix::GameSettingsInstaller settings = ShippedSettings();
  const auto& maps = settings.MapSettings.Maps;
  ASSERT_GE(maps.size(), 6u);
  double previous = 0;
  for (size_t i = 0; i < maps.size(); ++i) {
    int64_t total = 0;
    for (const auto& building : maps[i].Map.Buildings) {
      for (const auto& upgrade : building.Upgrades) total += upgrade.Price;
    }
    // The player starts with 70000 coins; attacks and raids pay on top of
    // the table, so this is the slower bound.
    const double spins =
        (static_cast<double>(total) - (i == 0 ? 70000 : 0)) / ExpectedCoinsPerSpin(settings.SlotConfig, i);
    // Only the first map has an absolute window. At 5000 coins a spin, a map costing 1070000 less
    // the 70000 starting coins takes 200 spins, inside 150 to 300.
    if (i == 0) {
      EXPECT_GE(spins, 150) << "map 0 costs " << total;
      EXPECT_LE(spins, 300) << "map 0 costs " << total;
    }
    // Equal lengths pass, and the first map passes against the initial 0 as long as its cost
    // exceeds the starting coins.
    EXPECT_GE(spins, previous) << "map " << i << " is quicker than the one before";
    previous = spins;
  }
  // The overload above falls back to the last reward for a missing map, which would hide a short
  // row, so the lengths are checked here as well.
  for (const PrizeSlot& row : settings.SlotConfig.Prizes) EXPECT_EQ(row.Rewards.size(), maps.size());
}

TEST(SlotBalance, ALongSeededRunPaysTheExpectedCoinsAtMapZero) {
  Tavrix::GameSettingsInstaller settings = ShippedSettings();
  SlotConfig& config = settings.SlotConfig;
  // Must come before the settings are moved into the rig, because config refers into them. The
  // bounds that follow work out to about 3333 and 13333 coins a spin.
  const double expected = ExpectedCoinsPerSpin(config);
  // The first map is priced at 1 to 2 million coins, to be bought in 150 to
  // 300 spins.
  EXPECT_GT(expected, 1'000'000.0 / 300);
  EXPECT_LT(expected, 2'000'000.0 / 150);

  // Forced drops would break the independence of the reels that the formula relies on, so both
  // kinds are removed for this run.
  config.DropCheat = {};
  config.SpecialDropCheats = {};
  constexpr int kSpins = 12'000;
  engine::Random::Seed(20261223);
  SlotRig rig;
  // One energy per spin at bet 1, enough for the whole run without waiting for a refill.
  rig.Stored([](SlotSaveData& r) { r.SetEnergy(kSpins); });
  SlotManager& slot = rig.Start(std::move(settings));
  auto& economy = rig.Economy();
  double sum = 0;
  double squares = 0;
  for (int spin = 0; spin < kSpins; ++spin) {
    ASSERT_EQ(slot.TryGenerate().size(), 3u) << "spin " << spin;
    // Read after the spin and before the prize is collected, so the difference is what this prize
    // paid.
    const int before = economy.SoftMoney();
    const Prize prize = slot.TryGetPrize();
    const double paid = economy.SoftMoney() - before;
    if (prize.TypePrize == TypePrize::Coin) {
      EXPECT_EQ(paid, prize.Count);
    }
    // A running attack or raid makes the next TryGenerate return nothing, which would trip the
    // size check at the top of the loop.
    if (prize.TypePrize == TypePrize::Attack) rig.Events().Send(Tavrix::Events::EndAttackEvent{});
    if (prize.TypePrize == TypePrize::Raid) rig.Events().Send(Tavrix::Events::EndRaidEvent{});
    sum += paid;
    squares += paid * paid;
  }
  const double mean = sum / kSpins;
  // Mean of the squares minus the square of the mean gives the variance of one spin.
  const double deviation = std::sqrt(squares / kSpins - mean * mean);
  // Allows 4.5 standard errors of the mean. For 12000 spins that is about 0.041 deviations, so the
  // 15 percent limit below holds while one spin's deviation stays under about 3.65 times the
  // expected coins.
  const double tolerance = 4.5 * deviation / std::sqrt(static_cast<double>(kSpins));
  EXPECT_NEAR(mean, expected, tolerance) << "deviation of one spin " << deviation;
  EXPECT_LT(tolerance, expected * 0.15) << "the run is long enough to tell";
  EXPECT_EQ(rig.capture.Count(Level::Error), 0u);
  EXPECT_EQ(rig.capture.Count(Level::Warning, "SlotManager"), 0u) << "every row has a reward for map 0";
}

TEST(SlotBalance, GuaranteedDropsBringAnAttackRaidOrShieldEveryFewDozenSpins) {
  engine::Random::Seed(99);
  constexpr int kSpins = 1500;
  SlotRig rig;
  rig.Stored([](SlotSaveData& r) { r.SetEnergy(kSpins); });
  // Unlike the run above, the shipped drop settings stay in place, since their effect on the
  // frequencies is what is measured.
  SlotManager& slot = rig.Start(ShippedSettings());
  int attacks = 0, raids = 0, shields = 0;
  for (int spin = 0; spin < kSpins; ++spin) {
    ASSERT_EQ(slot.TryGenerate().size(), 3u);
    switch (slot.TryGetPrize().TypePrize) {
      case TypePrize::Attack:
        ++attacks;
        rig.Events().Send(Tavrix::Events::EndAttackEvent{});
        break;
      case TypePrize::Raid:
        ++raids;
        rig.Events().Send(Tavrix::Events::EndRaidEvent{});
        break;
      case TypePrize::Protect:
        ++shields;
        break;
      default:
        break;
    }
  }
  // For 1500 spins the limits are 15 and 75, both exclusive, so each kind must come up 16 to 74
  // times. They are checked separately so that a flood of one prize cannot cover for the lack of
  // another.
  for (int count : {attacks, raids, shields}) {
    EXPECT_GT(count, kSpins / 100);  // at least one per hundred spins each
    EXPECT_LT(count, kSpins / 20);   // and not more than one in twenty
  }
}

}  // namespace
}  // namespace slot_test
