#include "raid/raid_manager_settings.h"

#include <fmt/format.h>

namespace Tavrix::Raid {

std::string RaidManagerSettings::Validate() const {
  if (RewardSoft.empty()) return "RewardSoft: empty; at least one reward is needed";
  for (size_t i = 0; i < RewardSoft.size(); ++i) {
    // A dig pays up to two thirds of the maximum times a bet of 3.
    if (RewardSoft[i] < 0 || RewardSoft[i] > MAX_REWARD) {
      return fmt::format("RewardSoft[{}]: {} is outside 0 to {}", i, RewardSoft[i], MAX_REWARD);
    }
  }
  if (TryCount < 1) return fmt::format("TryCount: {}; a raid needs at least one dig", TryCount);
  if (FakeNames.empty()) return "FakeNames: empty; at least one name is needed";
  for (size_t i = 0; i < FakeNames.size(); ++i) {
    if (FakeNames[i].empty()) return fmt::format("FakeNames[{}]: empty name", i);
  }
  return {};
}

}  // namespace Tavrix::Raid
