#pragma once
// Short display form of large numbers: 12340 -> "12.34K".

#include <cstdint>
#include <string>

namespace Tavrix {

class IntHelper {
 public:
  struct ScientificNotation {
    uint16_t Exponent = 0;
    double Significand = 0;
    static ScientificNotation FromDouble(double rawNumber);
  };

  static std::string ToStringWithPrefix(int value);
};

}  // namespace Tavrix
