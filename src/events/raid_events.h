#pragma once
// Records of the attack and raid mini-games. Attack and raid records are
// distinct types: a raid handler never receives an attack record.

#include <optional>

#include "raid/attack_reward.h"
#include "raid/raid_reward.h"

namespace Tavrix::Events {

struct StartAttackEvent {};
struct EndAttackEvent {};

struct AttackRewardAppliedEvent {
  Raid::AttackReward Reward;
};

struct StartRaidEvent {};
struct EndRaidEvent {};

struct RaidRewardAppliedEvent {
  std::optional<Raid::RaidReward> Reward;  // empty when a dig found nothing
};

}  // namespace Tavrix::Events
