#pragma once
// The village a raid digs into: a name and the most coins it can give.

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/data/record_fields.h"

namespace Tavrix::Raid {

struct RaidTarget {
  std::string Name;
  int32_t MaxReward = 0;

  static constexpr auto Fields() {
    return std::tuple{engine::Field("Name", &RaidTarget::Name), engine::Field("MaxReward", &RaidTarget::MaxReward)};
  }
  bool operator==(const RaidTarget&) const = default;
};

}  // namespace Tavrix::Raid
