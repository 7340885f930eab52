#pragma once
// The attack's settings record (AttackManager::Settings): coins per map index
// for a successful and for a blocked attack.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/record_fields.h"

namespace Tavrix::Raid {

struct AttackManagerSettings {
  std::vector<int32_t> RewardSoft;
  std::vector<int32_t> BlockedRewardSoft;

  // The first problem found, as "<field path>: <problem>" (empty when the
  // record is fit to play): an empty reward list or a negative reward.
  std::string Validate() const;

  static constexpr auto Fields() {
    return std::tuple{engine::Field("RewardSoft", &AttackManagerSettings::RewardSoft),
                      engine::Field("BlockedRewardSoft", &AttackManagerSettings::BlockedRewardSoft)};
  }
};

}  // namespace Tavrix::Raid
