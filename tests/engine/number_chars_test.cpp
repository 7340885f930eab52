// The floating-point number text of the browser build (strtod and snprintf
// standing in for std::from_chars and std::to_chars, which its libc++
// lacks) gives what the standard library gives here.
#include "engine/base/number_chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

template <typename T>
void ExpectSameParse(std::string_view text) {
  T ours = T(-7), standard = T(-7);
  const auto a = engine::detail::FromCharsByStrtod(text.data(), text.data() + text.size(), ours);
  const auto b = std::from_chars(text.data(), text.data() + text.size(), standard);
  EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
  EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << '"' << text << '"';
  if (std::isnan(standard))
    EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
  else
    EXPECT_EQ(ours, standard) << '"' << text << '"';
}

TEST(NumberChars, ParsesFloatingPointAsTheStandardLibraryDoes) {
  for (const char* text : {"1.5", "-2.25e3", "0.1", ".5", "7.", "3px", "1.5 2", "12e", "12e+", "1e-5x", "inf",
                           "-infinity", "nan", "0x1p3", "-0x10", "1e400", "-1e400", "1e-400", "+1", " 1", "", "-",
                           "abc", "e5", "--1"}) {
    ExpectSameParse<double>(text);
    ExpectSameParse<float>(text);
  }
}

template <typename T>
void ExpectShortestRoundTrip(T value) {
  char ours[64], standard[64];
  const auto a = engine::detail::ToCharsBySnprintf(ours, ours + sizeof ours, value);
  const auto b = std::to_chars(standard, standard + sizeof standard, value);
  ASSERT_EQ(a.ec, std::errc());
  T back{};
  std::from_chars(ours, a.ptr, back);
  EXPECT_EQ(back, value) << std::string(ours, a.ptr);
  // As short as the standard's shortest form, give or take the exponent's
  // spelling ("1e+21" against "1e+21", "1e-07" against "1e-07").
  EXPECT_LE(a.ptr - ours, b.ptr - standard + 1) << std::string(ours, a.ptr) << " / " << std::string(standard, b.ptr);
}

TEST(NumberChars, WritesTheShortestTextThatReadsBack) {
  for (double value : {0.0, 0.1, 1.5, -2.75, 100.0, 1.0 / 3.0, 123456789.0, 1e21, 1e-7, 5e-324, 1.7976931348623157e308})
    ExpectShortestRoundTrip(value);
  for (float value : {0.1f, 1.5f, -2.75f, 1.0f / 3.0f, 16777216.0f, 3.4028235e38f, 1e-7f})
    ExpectShortestRoundTrip(value);
  char small[3];
  EXPECT_EQ(engine::detail::ToCharsBySnprintf(small, small + sizeof small, 0.125).ec, std::errc::value_too_large);
}

}  // namespace
