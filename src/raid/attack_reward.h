#pragma once
// The result of one attack tap (AttackManager::Reward): coins and whether the
// rival's shield blocked it.

#include <cstdint>

namespace Tavrix::Raid {

struct AttackReward {
  int32_t RewardSoft = 0;
  bool Blocked = false;

  AttackReward() = default;
  explicit AttackReward(int32_t soft, bool blocked = false) : RewardSoft(soft), Blocked(blocked) {}
};

}  // namespace Tavrix::Raid
