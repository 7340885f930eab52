#include "core/int_helper.h"

#include <cmath>
#include <cstdio>

namespace Tavrix {
namespace {

// Rounds to `digits` decimals, ties to even, by scaling as the display rules
// expect (so 1.2345 rounds the way its binary value says).
double RoundDecimals(double value, int digits) {
  const double power = std::pow(10.0, digits);
  return std::nearbyint(value * power) / power;
}

}  // namespace

IntHelper::ScientificNotation IntHelper::ScientificNotation::FromDouble(double rawNumber) {
  ScientificNotation n;
  if (rawNumber > 0) {
    n.Exponent = static_cast<uint16_t>(static_cast<int64_t>(std::trunc(std::log10(rawNumber))));
  }
  n.Significand = RoundDecimals(std::pow(0.1, n.Exponent) * rawNumber, 3) * std::pow(10.0, n.Exponent % 3);
  return n;
}

std::string IntHelper::ToStringWithPrefix(int value) {
  const ScientificNotation n = ScientificNotation::FromDouble(value);
  static const char* const kSuffixes[] = {"", "K", "M", "B", "T"};
  const int group = n.Exponent / 3;
  std::string suffix;
  if (group < 5) {
    suffix = kSuffixes[group];
  } else {
    const int c = group - 5;
    suffix = {static_cast<char>('a' + c / 25), static_cast<char>('a' + c % 25)};
  }
  // Shortest general form, up to 15 significant digits, locale's separator.
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", n.Significand);
  return text + suffix;
}

}  // namespace Tavrix
