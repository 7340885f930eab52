#pragma once
// The ad manager's settings record: spins and coins per rewarded ad, cooldown.
// Its fields are added with the subsystem that reads them.

#include <tuple>

namespace Tavrix::Ad {

struct AdConfig {
  static constexpr auto Fields() { return std::tuple{}; }
};

}  // namespace Tavrix::Ad
