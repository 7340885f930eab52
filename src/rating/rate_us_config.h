#pragma once
// The rate-us prompt's settings record.
// Its fields are added with the subsystem that reads them.

#include <tuple>

namespace Tavrix::RateUs {

struct RateUsConfig {
  static constexpr auto Fields() { return std::tuple{}; }
};

}  // namespace Tavrix::RateUs
