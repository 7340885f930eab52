#pragma once
// What other subsystems read of the map progression: how many upgrade steps a
// village has reached over all its maps. The rate-us prompt compares it with
// its threshold. MapManager implements it and is bound as it.

#include <cstdint>

namespace Tavrix {

class IBuildingCountSource {
 public:
  virtual ~IBuildingCountSource() = default;
  // The upgrade steps reached by village `playerId` (0: the player).
  virtual int32_t GetCountBuilding(int32_t playerId) const = 0;
};

}  // namespace Tavrix
