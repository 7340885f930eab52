#pragma once
// The entry of a per-map reward list for a map index: the last entry serves
// every map past the end of the list; an empty list pays 0.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Tavrix::Raid {

inline int32_t RewardByMap(const std::vector<int32_t>& rewards, int32_t mapIndex) {
  if (rewards.empty()) return 0;
  const auto last = static_cast<int32_t>(rewards.size()) - 1;
  return rewards[static_cast<size_t>(std::clamp(mapIndex, 0, last))];
}

}  // namespace Tavrix::Raid
