#include "engine/time/tick_accumulator.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/time/date_time.h"

namespace engine {
namespace {

struct StepCase {
  double step_seconds;
  int count;
  int64_t expected_ticks;  // the steps' true total, to the nearest tick
};

// Test names show the case, not its raw bytes (which hold addresses).
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.count << " steps of " << c.step_seconds << " s"; }

class TickAccumulatorSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(TickAccumulatorSteps, TheTotalStaysWithinATickOfTheTrueSum) {
  const StepCase c = GetParam();
  TickAccumulator ticks;
  int64_t total = 0;
  for (int i = 0; i < c.count; ++i) total += ticks.Add(c.step_seconds);
  EXPECT_LE(std::llabs(total - c.expected_ticks), 1) << c.step_seconds << " s x " << c.count;
  EXPECT_LE(std::abs(ticks.Remainder()), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Steps, TickAccumulatorSteps,
                         ::testing::Values(
                             // A day of frames at display rates whose frames are not whole ticks.
                             StepCase{1.0 / 60.0, 86'400 * 60, 86'400 * DateTime::TicksPerSecond},
                             StepCase{1.0 / 144.0, 86'400 * 144, 86'400 * DateTime::TicksPerSecond},
                             StepCase{1.0 / 90.0, 600 * 90, 600 * DateTime::TicksPerSecond},
                             // Steps below a tick each, which alone would round to nothing.
                             StepCase{30e-9, 1000, 300},
                             // Steps going back take the carried part back too.
                             StepCase{-1.0 / 120.0, 120, -DateTime::TicksPerSecond}));

TEST(TickAccumulator, CarriesThePartBelowATickToTheNextAdd) {
  TickAccumulator ticks;
  EXPECT_EQ(ticks.Add(1.0 / 60.0), 166'667);  // 166666.67 ticks
  EXPECT_NEAR(ticks.Remainder(), -1.0 / 3.0, 1e-6);
  EXPECT_EQ(ticks.Add(1.0 / 60.0), 166'666);  // 166666.33 with the carry
  EXPECT_EQ(ticks.Add(1.0 / 60.0), 166'667);  // three frames are exactly 500000 ticks
  EXPECT_NEAR(ticks.Remainder(), 0.0, 1e-6);
  ticks.Add(0.00000003);
  ticks.Reset();
  EXPECT_EQ(ticks.Remainder(), 0.0);
}

TEST(TickAccumulator, NonFiniteAddsNothingAndHugeIsClamped) {
  TickAccumulator ticks;
  ticks.Add(0.00000004);  // 0.4 ticks carried
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(ticks.Add(bad), 0);
  }
  EXPECT_NEAR(ticks.Remainder(), 0.4, 1e-9);

  const int64_t far = ticks.Add(1e300);
  EXPECT_GT(far, DateTime::MaxTicks);
  EXPECT_LT(far, DateTime::MaxTicks + 2 * DateTime::TicksPerSecond);
  EXPECT_LT(ticks.Add(-1e300), -DateTime::MaxTicks);
  // Adding the clamped amount to any date gives the end of the range.
  EXPECT_EQ(DateTime::MinValue().AddTicks(far).Ticks(), DateTime::MaxTicks);
}

}  // namespace
}  // namespace engine
