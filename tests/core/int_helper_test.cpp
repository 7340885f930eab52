/*
 * Checks number formatting against fixed values: short text with K, M and B suffixes, and the
 * split into exponent and significand.
 */
#include "core/int_helper.h"

#include <gtest/gtest.h>

#include <climits>

namespace Tavrix {
namespace {

TEST(IntHelper, ShortNumberForm) {
  // Four significant digits are kept and the suffix is chosen before rounding, so 999999 becomes
  // 1000K and not 1M.
  const struct {
    int value;
    const char* text;
  } cases[] = {
      {0, "0"},        {999, "999"},       {1000, "1K"},    {1500, "1.5K"},      {12340, "12.34K"},   {12345, "12.35K"},
      {99999, "100K"}, {999999, "1000K"},  {1000000, "1M"}, {1234567, "1.235M"}, {INT_MAX, "2.147B"}, {-5, "-5"},
      {70000, "70K"},  {1000000000, "1B"},
  };
  for (const auto& c : cases) EXPECT_EQ(IntHelper::ToStringWithPrefix(c.value), c.text) << c.value;
}

TEST(IntHelper, ScientificNotation) {
  auto n = IntHelper::ScientificNotation::FromDouble(12340);
  EXPECT_EQ(n.Exponent, 4);
  EXPECT_DOUBLE_EQ(n.Significand, 12.34);
  EXPECT_EQ(IntHelper::ScientificNotation::FromDouble(-20).Exponent, 0);
}

}  // namespace
}  // namespace Tavrix
