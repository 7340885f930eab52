// The wheel's rules over virtual frames: cooldown boundaries on the trusted
// clock, the weighted draw, payment and its announcements, and the online
// override of the first eight positions.

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <string>
#include <vector>

#include "config/wheel_fortune_online_data.h"
#include "engine/base/random.h"
#include "events/config_events.h"
#include "support/loopback_http_server.h"
#include "wheel_rig.h"

namespace Tavrix::WheelFortune::test {
namespace {

using engine::log::Level;

// Builds the sheet event from (count, weight) pairs. A failed load can still carry rows, which
// lets a test show that the flag alone makes the wheel ignore them.
Events::WheelFortuneConfigsLoadedEvent Sheet(const std::vector<std::pair<int, float>>& rows, bool success = true) {
  Events::WheelFortuneConfigsLoadedEvent loaded;
  loaded.Success = success;
  for (const auto& [count, weight] : rows) {
    Config::WheelFortuneOnlineData row;
    row.Count = count;
    row.Weight = weight;
    loaded.WheelFortuneOnlineConfig.wheelFortuneOnlineDatas.push_back(row);
  }
  return loaded;
}

TEST_F(WheelFixture, FirstRunIsFreeAsSoonAsTheClockIsValidAndFramesStayQuiet) {
  Start();
  ASSERT_TRUE(Clock().IsTimeValidate());
  EXPECT_FALSE(Wheel().IsUsedFortune());
  EXPECT_EQ(Wheel().CooldownLeft(), 0);
  driver.RunFrames(5);
  // The clock was valid before the wheel started: nothing to announce.
  EXPECT_TRUE(heard.seen.empty());
  EXPECT_EQ(log.Count(Level::Error), 0u);
}

TEST_F(WheelFixture, CooldownHoldsUpToItsLastSecondAndEndsWithOneAnnouncement) {
  // 14400 seconds are four hours, so a spin at 10:00:00 has its cooldown end at 14:00:00, the
  // moment the steps below approach second by second.
  config.TimeUpdate = 14400;
  Start();
  ASSERT_EQ(Clock().GetDateTime(), Utc(2026, 3, 10, 10, 0, 0));
  ASSERT_GE(Wheel().TryUseFree(), 0);
  EXPECT_TRUE(Wheel().IsUsedFortune());

  RunUntilTrusted(Utc(2026, 3, 10, 10, 0, 1));
  heard.Clear();
  driver.RunFrames(1);
  ASSERT_EQ(heard.times.size(), 1u);
  EXPECT_EQ(heard.times[0], 14399.0f);  // the countdown reads 03:59:59

  // One second is left, so the spin is refused; -1 stands for "no spin", while 0 and up are
  // positions.
  RunUntilTrusted(Utc(2026, 3, 10, 13, 59, 59));
  EXPECT_EQ(Wheel().TryUseFree(), -1);

  RunUntilTrusted(Utc(2026, 3, 10, 14, 0, 0));
  EXPECT_TRUE(Wheel().IsUsedFortune()) << "the cooldown's end itself still counts";
  EXPECT_EQ(Wheel().TryUseFree(), -1);
  heard.Clear();
  driver.RunFrames(1);
  // On the boundary the frame still sends a countdown of 0 and not yet the "update" that frees the
  // wheel.
  EXPECT_EQ(heard.seen, (std::vector<std::string>{"time"}));
  EXPECT_EQ(heard.times, (std::vector<float>{0.0f}));

  heard.Clear();
  driver.RunFrames(1);
  EXPECT_FALSE(Wheel().IsUsedFortune());
  EXPECT_EQ(heard.seen, (std::vector<std::string>{"update"}));
  // The list is not cleared before these ten frames, so a repeated announcement would show up as a
  // second "update".
  driver.RunFrames(10);
  EXPECT_EQ(heard.seen, (std::vector<std::string>{"update"}));
  EXPECT_GE(Wheel().TryUseFree(), 0);
}

// The two calls share the work: `TryUseFree` draws, pays and saves, and `TryGetPrize` only
// announces what was already paid. Coins are therefore not lost if the second call never comes.
TEST_F(WheelFixture, PrizeIsPaidAndSavedWithTheSpinAndAnnouncedOnceWhenTheWheelStops) {
  Start();
  const int before = Wallet().SoftMoney();
  heard.Clear();
  const int index = Wheel().TryUseFree();
  // Stops on a refused spin, since -1 cast to `size_t` would index far outside the table.
  ASSERT_GE(index, 0);
  const int coins = config.FortunePrizes.CountCoins[static_cast<size_t>(index)];
  EXPECT_EQ(Wallet().SoftMoney(), before + coins) << "paid with the draw";
  EXPECT_TRUE(heard.seen.empty()) << "not announced while the wheel turns";
  // One write holds the spin and its coins.
  EXPECT_EQ(StoredDayLastSpin(), Utc(2026, 3, 10, 10, 0, 0));

  Wheel().TryGetPrize();
  EXPECT_EQ(heard.seen, (std::vector<std::string>{"update", "coins"}));
  EXPECT_EQ(Wallet().SoftMoney(), before + coins);

  // The prize was announced, so asking again, trying a refused spin and asking once more must
  // neither announce nor pay anything.
  heard.Clear();
  Wheel().TryGetPrize();
  EXPECT_EQ(Wheel().TryUseFree(), -1);
  Wheel().TryGetPrize();
  EXPECT_TRUE(heard.seen.empty());
  EXPECT_EQ(Wallet().SoftMoney(), before + coins);
}

TEST_F(WheelFixture, PrizeWithoutASpinPaysNothing) {
  Start();
  const int before = Wallet().SoftMoney();
  Wheel().TryGetPrize();
  EXPECT_EQ(Wallet().SoftMoney(), before);
  EXPECT_TRUE(heard.seen.empty());
}

TEST_F(WheelFixture, PaysTheAmountTheSpinDrewEvenWhenTheSheetArrivesMeanwhile) {
  Start();
  const int before = Wallet().SoftMoney();
  const int index = Wheel().TryUseFree();
  ASSERT_GE(index, 0);
  const int drawn = config.FortunePrizes.CountCoins[static_cast<size_t>(index)];
  Events().Send(Sheet({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}));
  // Makes sure the sheet really replaced the drawn entry; with equal amounts the final check could
  // not tell which one was paid.
  ASSERT_NE(config.FortunePrizes.CountCoins[static_cast<size_t>(index)], drawn);
  Wheel().TryGetPrize();
  EXPECT_EQ(Wallet().SoftMoney(), before + drawn);
}

struct DistributionCase {
  const char* name;
  // Weights are relative and need not add up to 100: a position's chance is its weight divided by
  // the sum.
  std::vector<float> weights;
};

// Test names show the case, not its raw bytes (which hold addresses).
void PrintTo(const DistributionCase& c, std::ostream* os) { *os << c.name; }

// The wheel fixture is already a test class, so the parameter is added through the interface and
// not through `TestWithParam`, which would bring in a second test base.
class WheelDistributionTest : public WheelFixture, public ::testing::WithParamInterface<DistributionCase> {};

TEST_P(WheelDistributionTest, EachPositionComesUpInProportionToItsWeight) {
  const auto& weights = GetParam().weights;
  // The coins get as many positions as there are weights, because `Start` corrects weights that do
  // not match and would change the table under test.
  config.FortunePrizes.CountCoins.assign(weights.size(), 1000);
  config.FortunePrizes.Weights = weights;
  Start();
  // A fixed seed makes the draws repeatable, so the result does not vary from run to run.
  engine::Random::Seed(20261223);
  constexpr int kDraws = 40'000;
  std::vector<int> hits(weights.size(), 0);
  float sum = 0;
  for (float w : weights) sum += w;
  for (int i = 0; i < kDraws; ++i) {
    Record().DayLastSpin = engine::DateTime::MinValue();  // the cooldown is not under test here
    const int index = Wheel().TryUseFree();
    ASSERT_GE(index, 0);
    ASSERT_LT(index, static_cast<int>(weights.size()));
    ++hits[static_cast<size_t>(index)];
  }
  for (size_t i = 0; i < weights.size(); ++i) {
    const double expected = weights[i] / sum;
    // Over 40,000 draws the standard deviation of a share is at most 0.0025, so a tolerance of
    // 0.012 is more than four deviations wide and still notices a shifted weight.
    EXPECT_NEAR(static_cast<double>(hits[i]) / kDraws, expected, 0.012) << "position " << i;
    // A weight of 0 must mean never. The tolerance alone would let about 480 hits through, so the
    // count is checked exactly.
    if (weights[i] == 0) {
      EXPECT_EQ(hits[i], 0) << "position " << i;
    }
  }
}

// In the third table the weights add up to 5, so each position with weight 1 expects a share of
// 0.2 and the zeros between them must be skipped. The generated test names come from `name`, which
// must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Weights, WheelDistributionTest,
                         ::testing::Values(DistributionCase{"Spread", {30, 20, 15, 10, 10, 8, 5, 2}},
                                           DistributionCase{"Designer", FortunePrizes{}.Weights},
                                           DistributionCase{"ZeroInTheMiddle", {1, 0, 1, 0, 1, 0, 1, 1}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(WheelFixture, AllWeightsZeroFallBackToAnyPositionButTheLast) {
  config.FortunePrizes.Weights.assign(config.FortunePrizes.CountCoins.size(), 0.0f);
  Start();
  engine::Random::Seed(7);
  std::vector<int> hits(config.FortunePrizes.CountCoins.size(), 0);
  for (int i = 0; i < 4000; ++i) {
    Record().DayLastSpin = engine::DateTime::MinValue();
    const int index = Wheel().TryUseFree();
    ASSERT_GE(index, 0);
    ++hits[static_cast<size_t>(index)];
  }
  // The loop stops one short of the end, as the fallback leaves out the last position; that one is
  // checked to have no hits at all.
  for (size_t i = 0; i + 1 < hits.size(); ++i) EXPECT_GT(hits[i], 0) << "position " << i;
  EXPECT_EQ(hits.back(), 0);
}

struct OverrideCase {
  const char* name;
  size_t builtIn;  // positions of the built-in table
  size_t rows;     // records of the sheet
  // Loading successfully is not enough to be applied: a sheet with fewer than eight rows arrives
  // with `success` true and is still turned down.
  bool success;
  bool applied;
};

// Test names show the case, not its raw bytes (which hold addresses).
void PrintTo(const OverrideCase& c, std::ostream* os) { *os << c.name; }

class WheelOverrideTest : public WheelFixture, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(WheelOverrideTest, SheetReplacesTheFirstEightPositionsOnly) {
  const OverrideCase& c = GetParam();
  auto& prizes = config.FortunePrizes;
  prizes.CountCoins.clear();
  prizes.Weights.clear();
  for (size_t i = 0; i < c.builtIn; ++i) {
    // Built-in entries are 1000, 2000 and so on with whole weights, while sheet rows count from 7
    // with weights ending in .5. No value occurs in both, so each entry shows where it came from.
    prizes.CountCoins.push_back(static_cast<int>(1000 * (i + 1)));
    prizes.Weights.push_back(static_cast<float>(i + 1));
  }
  // A copy is needed because `prizes` refers to the live configuration, which the event may
  // overwrite.
  const FortunePrizes builtIn = prizes;
  Start();
  std::vector<std::pair<int, float>> rows;
  for (size_t i = 0; i < c.rows; ++i) rows.emplace_back(static_cast<int>(7 + i), 0.5f + static_cast<float>(i));
  log.Clear();
  Events().Send(Sheet(rows, c.success));

  if (!c.applied) {
    EXPECT_EQ(prizes.CountCoins, builtIn.CountCoins);
    EXPECT_EQ(prizes.Weights, builtIn.Weights);
    // A sheet that is too short is reported once, but a failed load adds no error here.
    EXPECT_EQ(log.Count(Level::Error, "Config have less 8 position!"), c.success ? 1u : 0u);
    return;
  }
  EXPECT_EQ(log.Count(Level::Error), 0u);
  // A table of 6 grows to 8 to take all the sheet's positions, while a table of 10 keeps its
  // length.
  ASSERT_EQ(prizes.CountCoins.size(), std::max<size_t>(c.builtIn, 8));
  ASSERT_EQ(prizes.Weights.size(), prizes.CountCoins.size());
  for (size_t i = 0; i < prizes.CountCoins.size(); ++i) {
    // Only the first eight rows count. With ten rows over ten positions, the last two keep their
    // 9000 and 10000; over eight positions the extra rows add nothing.
    if (i < 8) {
      EXPECT_EQ(prizes.CountCoins[i], rows[i].first) << i;
      EXPECT_EQ(prizes.Weights[i], rows[i].second) << i;
    } else {
      EXPECT_EQ(prizes.CountCoins[i], builtIn.CountCoins[i]) << i;
      EXPECT_EQ(prizes.Weights[i], builtIn.Weights[i]) << i;
    }
  }
  EXPECT_EQ(Wheel().GetFortunePrizeCoins(), prizes.CountCoins);
}

INSTANTIATE_TEST_SUITE_P(Sheets, WheelOverrideTest,
                         ::testing::Values(OverrideCase{"SevenRows", 8, 7, true, false},
                                           OverrideCase{"NoRows", 8, 0, true, false},
                                           OverrideCase{"Failed", 8, 8, false, false},
                                           OverrideCase{"EightRows", 8, 8, true, true},
                                           OverrideCase{"TenRowsOverTenPositions", 10, 10, true, true},
                                           OverrideCase{"TenRowsOverEightPositions", 8, 10, true, true},
                                           OverrideCase{"EightRowsOverAShortTable", 6, 8, true, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// A negative prize would be refused at payment, after the spin was used up;
// a negative weight would skew every draw.
TEST_F(WheelFixture, OnlinePositionWithANegativeCountOrWeightKeepsItsBuiltInEntry) {
  auto& prizes = config.FortunePrizes;
  prizes.CountCoins = {100, 200, 300, 400, 500, 600, 700, 800};
  prizes.Weights = {1, 1, 1, 1, 1, 1, 1, 1};
  Start();
  std::vector<std::pair<int, float>> rows(8, {50, 2.0f});
  // One row has a bad count and the other a bad weight, so each check is met on its own.
  rows[3] = {-100, 2.0f};
  rows[5] = {60, -1.0f};
  log.Clear();
  Events().Send(Sheet(rows, true));
  EXPECT_EQ(log.Count(Level::Error, "online position 3 has a negative count or weight (-100, 2)"), 1u);
  EXPECT_EQ(log.Count(Level::Error, "online position 5 has a negative count or weight (60, -1)"), 1u);
  // A row is taken or refused as a whole: position 5 keeps its 600 although the offered count of
  // 60 was valid, and position 3 keeps its weight of 1.
  EXPECT_EQ(prizes.CountCoins, (std::vector<int32_t>{50, 50, 50, 400, 50, 600, 50, 50}));
  EXPECT_EQ(prizes.Weights, (std::vector<float>{2, 2, 2, 1, 2, 1, 2, 2}));
}

TEST_F(WheelFixture, WeightsThatDoNotMatchThePositionsAreFixedAtStart) {
  // Extra weights would let the draw pick a position that does not exist.
  config.FortunePrizes.CountCoins = {100, 200, 300, 400, 500, 600, 700, 800};
  // Only the two surplus entries have any weight, so if they were kept, each draw would give index
  // 8 or 9. Cut down to eight, the table is all zeros.
  config.FortunePrizes.Weights = {0, 0, 0, 0, 0, 0, 0, 0, 50, 50};
  Start();
  EXPECT_EQ(log.Count(Level::Error, "WheelFortuneConfig: 10 weights for 8 positions"), 1u);
  EXPECT_EQ(config.FortunePrizes.Weights.size(), 8u);
  engine::Random::Seed(3);
  const int index = Wheel().TryUseFree();
  EXPECT_GE(index, 0);
  EXPECT_LT(index, 7);  // every weight left is 0: the uniform fallback
}

TEST_F(WheelFixture, EmptyWheelRefusesToSpinWithoutTakingTheFreeSpin) {
  config.FortunePrizes.CountCoins.clear();
  config.FortunePrizes.Weights.clear();
  Start();
  EXPECT_EQ(log.Count(Level::Error, "the wheel needs at least 8 positions"), 1u);
  EXPECT_EQ(Wheel().TryUseFree(), -1);
  // A refused spin must leave the record untouched, or the player would wait out a cooldown for
  // nothing.
  EXPECT_EQ(Record().DayLastSpin, engine::DateTime::MinValue());
  EXPECT_EQ(log.Count(Level::Error, "the wheel has no positions"), 1u);
}

TEST_F(WheelFixture, StateDumpShowsTheCooldownAndThePrizesInForce) {
  Start();
  ASSERT_GE(Wheel().TryUseFree(), 0);
  RunUntilTrusted(Utc(2026, 3, 10, 10, 0, 40));
  const auto state = dump.Snapshot().at("WheelFortuneManager");
  EXPECT_EQ(state.at("IsUsedFortune"), true);
  // The spin was 40 seconds ago, so 14360 of the default 14400 seconds are left.
  EXPECT_EQ(state.at("CooldownLeft"), 14400.0 - 40.0);
  EXPECT_EQ(state.at("DayLastSpin"), Utc(2026, 3, 10, 10, 0, 0).ToIsoString());
  EXPECT_EQ(state.at("CountCoins").get<std::vector<int>>(), config.FortunePrizes.CountCoins);
  EXPECT_EQ(state.at("Weights").get<std::vector<float>>(), config.FortunePrizes.Weights);
}

// A time service that answers every request with one fixed UTC time.
class FixedTimeService {
 public:
  explicit FixedTimeService(std::string utc) : _utc(std::move(utc)) {
    // The route is registered before the server starts, so the first request already finds it. The
    // handler keeps `this`, so the object must stay where it was built.
    _server.Server().Get("/time", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"utc_datetime": ")" + _utc + R"("})", "application/json");
    });
    _server.Start();
  }
  std::string Url() const { return _server.Url("/time"); }

 private:
  // Declared before the server and so destroyed after it, since the request handler reads this
  // string.
  std::string _utc;
  test_support::LoopbackHttpServer _server;
};

TEST_F(WheelFixture, WhileTheClockIsNotValidTheWheelIsFreeAndSilentAndASpinCountsFromTheFrozenTime) {
  FixedTimeService service("2026-03-10T10:30:00Z");
  Configs::UrlTimeServer = {service.Url()};
  Configs::BuildDate = Utc(2026, 1, 1, 0, 0, 0);
  Start();
  clock.Advance(600);  // the device moves on; the clock's start-up time does not
  ASSERT_FALSE(Clock().IsTimeValidate());
  EXPECT_FALSE(Wheel().IsUsedFortune());
  driver.RunFrames(3);
  EXPECT_TRUE(heard.seen.empty());

  ASSERT_GE(Wheel().TryUseFree(), 0);
  // The device clock has moved on by ten minutes, but the spin is stamped with the frozen start-up
  // time, 10:00:00.
  EXPECT_EQ(Record().DayLastSpin, Utc(2026, 3, 10, 10, 0, 0));
  EXPECT_FALSE(Wheel().IsUsedFortune()) << "no cooldown counts before the clock is valid";

  ASSERT_TRUE(RunUntilValid());
  // Once the clock is valid, the stored spin starts to count and the wheel turns from free to
  // used, which is announced once.
  EXPECT_EQ(heard.seen, (std::vector<std::string>{"update"}));
  EXPECT_TRUE(Wheel().IsUsedFortune());
  heard.Clear();
  driver.RunFrames(1);
  ASSERT_EQ(heard.times.size(), 1u);
  // The service says 10:30, so half an hour of the four is already over and 12600 seconds remain,
  // give or take the time the check itself took.
  EXPECT_NEAR(heard.times[0], 4 * 3600 - 30 * 60, 2.0);
}

TEST_F(WheelFixture, ClockBecomingValidAfterTheCooldownAnnouncesTheWheelOnce) {
  FixedTimeService service("2026-03-10T18:00:00Z");
  Configs::UrlTimeServer = {service.Url()};
  Configs::BuildDate = Utc(2026, 1, 1, 0, 0, 0);
  Start();
  // Four hours after 9:00 is 13:00, long past when the service answers 18:00, so the wheel stays
  // free and the one "update" comes from the clock becoming valid.
  Record().DayLastSpin = Utc(2026, 3, 10, 9, 0, 0);
  ASSERT_TRUE(RunUntilValid());
  EXPECT_FALSE(Wheel().IsUsedFortune());
  driver.RunFrames(5);
  EXPECT_EQ(heard.seen, (std::vector<std::string>{"update"}));
}

}  // namespace
}  // namespace Tavrix::WheelFortune::test
