/*
 * Checks that both attack reward lists are filled and hold no negative amounts, reporting only the
 * first problem.
 */
#include "raid/attack_manager_settings.h"

#include <fmt/format.h>

namespace Tavrix::Raid {

namespace {

std::string CheckRewards(const char* name, const std::vector<int32_t>& rewards) {
  if (rewards.empty()) return fmt::format("{}: empty; at least one reward is needed", name);
  // Zero is allowed. For RewardSoft = {100, -5} the result is "RewardSoft[1]: -5 is negative".
  for (size_t i = 0; i < rewards.size(); ++i) {
    if (rewards[i] < 0) return fmt::format("{}[{}]: {} is negative", name, i, rewards[i]);
  }
  return {};
}

}  // namespace

std::string AttackManagerSettings::Validate() const {
  std::string error = CheckRewards("RewardSoft", RewardSoft);
  if (error.empty()) error = CheckRewards("BlockedRewardSoft", BlockedRewardSoft);
  return error;
}

}  // namespace Tavrix::Raid
