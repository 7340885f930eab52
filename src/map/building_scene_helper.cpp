/*
 * Turns map changes into level changes on screen by way of the event queue. Start and the
 * MapUgraded handler share LoadCurrentMap, which draws at once when no level stands and otherwise
 * queues a job that swaps the level later. Inject must run before Start, since the collaborators
 * are used unchecked.
 */
#include "map/building_scene_helper.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "core/events/map_events.h"
#include "core/queue_manager.h"
#include "engine/scene/node.h"
#include "map/finish_map_popup.h"
#include "map/map_level_helper.h"
#include "map/map_level_helper_factory.h"
#include "map/map_manager.h"

namespace Tavrix {

void BuildingSceneHelper::Inject(Container& container) {
  _event_manager = &container.Resolve<EventManager>();
  _map_manager = &container.Resolve<MapManager>();
  _factory = &container.Resolve<IMapLevelHelperFactory>();
  _queue_manager = &container.Resolve<QueueManager>();
}

// `_level_helper` is a raw pointer, so the weak `_level_life` decides whether it may still be
// used; a level destroyed elsewhere reads as null.
MapLevelHelper* BuildingSceneHelper::Level() const { return _level_life.expired() ? nullptr : _level_helper; }

void BuildingSceneHelper::Start() {
  LoadCurrentMap();
  _event_manager->Subscribe<Events::MapUgraded>(this, &BuildingSceneHelper::OnMapUgraded);
  _subscribed = true;
}

void BuildingSceneHelper::OnDestroy() {
  if (_subscribed) _event_manager->Unsubscribe<Events::MapUgraded>(this, &BuildingSceneHelper::OnMapUgraded);
  _subscribed = false;
}

void BuildingSceneHelper::OnMapUgraded() { LoadCurrentMap(); }

void BuildingSceneHelper::CreateLevel() {
  _level_helper = _factory->Create(_map_manager->GetCurrentMap(MapManager::PLAYER_ID).LevelHelper,
                                   MapManager::PLAYER_ID, GetNode());
  if (_level_helper == nullptr) {
    _level_life.reset();
    return;
  }
  _level_life = _level_helper->Lifetime();
  _level_helper->GetNode().SetAsFirstSibling();
}

void BuildingSceneHelper::LoadCurrentMap() {
  if (Level() == nullptr) {
    CreateLevel();
    return;
  }
  // The queued job and the popup's callback can both run after this component is gone, so each
  // tests the weak token before touching `this`.
  const auto alive = Lifetime();
  _queue_manager->AddToQueue<Events::BuildingUpgrade>(
      [this, alive] {
        if (alive.expired()) return;
        auto swap = [this, alive] {
          if (alive.expired()) return;
          if (MapLevelHelper* old = Level()) old->GetNode().Destroy();
          CreateLevel();
        };
        if (finishMapPopup != nullptr) {
          finishMapPopup->Open(std::move(swap));
        } else {
          swap();
        }
      },
      {}, 0, std::nullopt, 2);
}

}  // namespace Tavrix
