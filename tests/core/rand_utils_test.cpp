/*
 * Checks the random helpers with a fixed seed where draws are compared statistically. Exact
 * results are expected only where chance plays no part, such as sums, empty ranges and zero
 * weights; elsewhere many draws are turned into shares and compared within a tolerance.
 */
#include "core/rand_utils.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"

namespace Tavrix {
namespace {

using engine::log::Capture;
using engine::log::Level;

TEST(RandUtils, IntegerRangeBoundsAndErrors) {
  engine::Random::Seed(1);
  EXPECT_EQ(RandUtils::Range(3, 3), 3);
  {
    Capture capture;
    // A minimum above the maximum is logged as an error and the minimum is returned; nothing is
    // thrown or swapped.
    EXPECT_EQ(RandUtils::Range(5, 2), 5);
    EXPECT_EQ(RandUtils::Range(5.0f, 2.0f), 5.0f);
    EXPECT_EQ(capture.Count(Level::Error, "RandUtils: min more max!!!"), 2u);
  }
  std::array<int, 3> seen{};
  for (int i = 0; i < 3000; ++i) {
    int v = RandUtils::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++seen[v];
  }
  // The upper bound is exclusive, so 3000 draws give each of the three values about 1000.
  for (int n : seen) EXPECT_GT(n, 800);
}

TEST(RandUtils, SumValues) {
  const std::vector<float> w{1, 2, 3};
  // The sum runs up to and including the index: index 1 gives 1 + 2 = 3, -1 gives 0, and an index
  // past the end gives the total.
  EXPECT_EQ(RandUtils::SumValues(w, -1), 0);
  EXPECT_EQ(RandUtils::SumValues(w, 0), 1);
  EXPECT_EQ(RandUtils::SumValues(w, 1), 3);
  EXPECT_EQ(RandUtils::SumValues(w, 10), 6);
}

// Share of each index over many draws.
std::vector<double> Shares(const std::vector<float>& weights, size_t count, int draws) {
  std::vector<int> values(count);
  std::vector<double> share(count);
  for (int i = 0; i < draws; ++i) {
    int index = RandUtils::GetRandomIndexValueWithWeight(values, weights);
    EXPECT_GE(index, 0);
    EXPECT_LT(index, static_cast<int>(count));
    share[static_cast<size_t>(index)] += 1.0 / draws;
  }
  return share;
}

TEST(RandUtils, WeightedChoiceFollowsWeights) {
  engine::Random::Seed(42);
  for (double s : Shares({1, 1, 1, 1}, 4, 40000)) EXPECT_NEAR(s, 0.25, 0.015);

  // These weights add up to 100, so each expected share is the weight divided by 100.
  auto wheel = Shares({30, 20, 15, 10, 10, 8, 5, 2}, 8, 100000);
  const double expected[] = {0.30, 0.20, 0.15, 0.10, 0.10, 0.08, 0.05, 0.02};
  for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(wheel[i], expected[i], 0.01) << i;

  // A zero weight is never chosen.
  auto skip = Shares({1, 0, 1}, 3, 20000);
  EXPECT_EQ(skip[1], 0);
}

TEST(RandUtils, WeightedChoiceDegenerateWeights) {
  engine::Random::Seed(7);
  // All weights zero: uniform over every index but the last.
  auto zero = Shares({0, 0, 0}, 3, 20000);
  EXPECT_NEAR(zero[0], 0.5, 0.02);
  EXPECT_NEAR(zero[1], 0.5, 0.02);
  EXPECT_EQ(zero[2], 0);
  // A single weight always gives index 0.
  EXPECT_NEAR(Shares({5}, 1, 100)[0], 1.0, 1e-9);
}

}  // namespace
}  // namespace Tavrix
