#pragma once
// The holder of the player's village on the map screen: draws the current
// map's level as its first child when it starts, and on every map change
// queues (BuildingUpgrade, priority 2) the map-complete popup, whose close
// swaps the old level for the new map's.

#include "core/injectable.h"
#include "engine/scene/component.h"

namespace Tavrix {

class EventManager;
class FinishMapPopup;
class IMapLevelHelperFactory;
class MapLevelHelper;
class MapManager;
class QueueManager;

class BuildingSceneHelper : public engine::Component, public IInjectable {
 public:
  void Inject(Container& container) override;

  // The level drawn now; null before the first frame.
  MapLevelHelper* Level() const;

  FinishMapPopup* finishMapPopup = nullptr;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void LoadCurrentMap();
  void CreateLevel();
  void OnMapUgraded();

  EventManager* _event_manager = nullptr;
  MapManager* _map_manager = nullptr;
  IMapLevelHelperFactory* _factory = nullptr;
  QueueManager* _queue_manager = nullptr;
  MapLevelHelper* _level_helper = nullptr;
  std::weak_ptr<const void> _level_life;
  bool _subscribed = false;
};

}  // namespace Tavrix
