#pragma once
// What other subsystems read of the map progression: how many upgrade steps a
// village has reached over all its maps, and whether its map is about to
// complete. The rate-us prompt compares the first with its threshold and
// keeps out of the way of the second. MapManager implements it and is bound
// as it.

#include <cstdint>

namespace Tavrix {

class IBuildingCountSource {
 public:
  virtual ~IBuildingCountSource() = default;
  // The upgrade steps reached by village `playerId` (0: the player).
  virtual int32_t GetCountBuilding(int32_t playerId) const = 0;
  // Every building of the current map stands at its last level and a next
  // map exists: the map completes (and its popup shows) as soon as the
  // running upgrade effect ends, if it has not already.
  virtual bool IsCompletionPending(int32_t playerId) const = 0;
};

}  // namespace Tavrix
