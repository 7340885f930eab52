#pragma once
// The wheel of fortune's settings record.
// Its fields are added with the subsystem that reads them.

#include <tuple>

namespace Tavrix::WheelFortune {

struct WheelFortuneConfig {
  static constexpr auto Fields() { return std::tuple{}; }
};

}  // namespace Tavrix::WheelFortune
