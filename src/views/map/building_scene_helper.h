#pragma once
// The holder of the player's village on the map screen: draws the current
// map's level as its first child when it starts, and on every map change
// queues (BuildingUpgrade, priority 2, after the last purchase's effect and
// star) the map-complete popup, opened once the finished village has been
// on show for FINISHED_VILLAGE_SECONDS; its close swaps the old level for
// the new map's. The FinishMapPopup lock is held from the map change on.
// Registers "MapScene" with the state dump.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/scene/component.h"
#include "kit/held_lock.h"

namespace engine {
class StateDump;
}

namespace Tavrix {

class EventManager;
class FinishMapPopup;
class IMapLevelHelperFactory;
class LockManager;
class MapLevelHelper;
class MapManager;
class QueueManager;

class BuildingSceneHelper : public engine::Component, public IInjectable {
 public:
  static constexpr float FINISHED_VILLAGE_SECONDS = 2.0f;

  ~BuildingSceneHelper() override;
  void Inject(Container& container) override;

  // "MapScene": {"Template", "Buildings": [{"Picture" (null when none), "Broken"}], "FinishPopupOpen"}.
  nlohmann::ordered_json DumpState() const;

  // The level drawn now; null before the first frame.
  MapLevelHelper* Level() const;

  FinishMapPopup* finishMapPopup = nullptr;

 protected:
  void Start() override;

 private:
  void LoadCurrentMap();
  void CreateLevel();
  void OnMapUgraded();

  Subscriptions _subs;
  MapManager* _map_manager = nullptr;
  IMapLevelHelperFactory* _factory = nullptr;
  QueueManager* _queue_manager = nullptr;
  LockManager* _lock_manager = nullptr;
  Scene::Kit::HeldLock _finishing;
  MapLevelHelper* _level_helper = nullptr;
  std::weak_ptr<const void> _level_life;
  std::string _level_template;
  engine::StateDump* _dump = nullptr;
};

}  // namespace Tavrix
