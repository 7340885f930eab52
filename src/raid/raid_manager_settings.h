#pragma once
// The raid's settings record (RaidManager::Settings): maximum reward of a new
// target per map index, digs per raid and the names given to raid targets.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/record_fields.h"

namespace Tavrix::Raid {

struct RaidManagerSettings {
  // The largest maximum reward a target may have, so that a dig's coins
  // (two thirds of it at a bet of 3) stay within the int range.
  static constexpr int32_t MAX_REWARD = 1'000'000'000;

  std::vector<int32_t> RewardSoft;
  int32_t TryCount = 3;
  std::vector<std::string> FakeNames;

  // The first problem found, as "<field path>: <problem>" (empty when the
  // record is fit to play): no rewards or a negative one, fewer than one dig,
  // no names or an empty one.
  std::string Validate() const;

  static constexpr auto Fields() {
    return std::tuple{engine::Field("RewardSoft", &RaidManagerSettings::RewardSoft),
                      engine::Field("TryCount", &RaidManagerSettings::TryCount),
                      engine::Field("FakeNames", &RaidManagerSettings::FakeNames)};
  }
};

}  // namespace Tavrix::Raid
