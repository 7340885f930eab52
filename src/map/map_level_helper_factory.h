#pragma once
// Creates a map view for a village (MapLevelHelper::Factory): instantiates
// the map template named in the settings (Map.LevelHelper) under `parent`
// through the container, so that every component of the copy is injected,
// and hands the template the player id. The MapLevelHelper is the
// component on the returned root. nullptr (error logged) for an unknown name.
// Arm readies a village it made for a mini-game: its attack targets or dig
// spots (MapLevelHelper's InitAttack or InitRaid); false when the village
// cannot be played.

#include <string_view>

#include "core/type_prize.h"

namespace engine {
class Node;
}  // namespace engine

namespace Tavrix {

class IMapLevelHelperFactory {
 public:
  virtual ~IMapLevelHelperFactory() = default;
  virtual engine::Node* Create(std::string_view templateName, int playerId, engine::Node& parent) = 0;
  virtual bool Arm(engine::Node& level, TypePrize kind) = 0;
};

}  // namespace Tavrix
