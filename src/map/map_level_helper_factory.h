#pragma once
// Creates a map view for a village (MapLevelHelper::Factory): instantiates
// the template under `parent` through the container, so that every component
// of the copy is injected, and sets the copy's player id.

namespace engine {
class Node;
}  // namespace engine

namespace Tavrix {

class MapLevelHelper;

class IMapLevelHelperFactory {
 public:
  virtual ~IMapLevelHelperFactory() = default;
  virtual MapLevelHelper* Create(const MapLevelHelper& source, int playerId, engine::Node& parent) = 0;
};

}  // namespace Tavrix
