#pragma once
// The rate-us prompt's settings record: how many building upgrades come
// before the first prompt, and the least time between a dismissal and the
// next automatic prompt. The online RateUs sheet overwrites both.

#include <cstdint>
#include <tuple>

#include "engine/data/record_fields.h"

namespace Tavrix::RateUs {

struct RateUsConfig {
  int32_t CountBuilding = 10;
  // Seconds; three days.
  float Cooldown = 259200;

  static constexpr auto Fields() {
    return std::tuple{engine::Field("CountBuilding", &RateUsConfig::CountBuilding),
                      engine::Field("Cooldown", &RateUsConfig::Cooldown)};
  }
};

}  // namespace Tavrix::RateUs
