#pragma once
// The raid's settings record (RaidManager::Settings): maximum reward of a new
// target per map index, digs per raid and the names given to raid targets.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/record_fields.h"

namespace Tavrix::Raid {

struct RaidManagerSettings {
  std::vector<int32_t> RewardSoft;
  int32_t TryCount = 3;
  std::vector<std::string> FakeNames;

  static constexpr auto Fields() {
    return std::tuple{engine::Field("RewardSoft", &RaidManagerSettings::RewardSoft),
                      engine::Field("TryCount", &RaidManagerSettings::TryCount),
                      engine::Field("FakeNames", &RaidManagerSettings::FakeNames)};
  }
};

}  // namespace Tavrix::Raid
