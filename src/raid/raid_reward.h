#pragma once
// The coins of one raid dig (RaidManager::Reward).

#include <cstdint>

namespace Tavrix::Raid {

struct RaidReward {
  int32_t RewardSoft = 0;
};

}  // namespace Tavrix::Raid
