/*
 * Keeps one level node on the map screen and swaps it when the map changes. Start draws the first
 * level through CreateLevel and subscribes; each later change goes through LoadCurrentMap, which
 * queues a step whose close action destroys the old node and calls CreateLevel again. The level is
 * a raw pointer paired with a weak lifetime token, so Level() must be used to read it. Inject has
 * to run before Start, which relies on the resolved managers.
 */
#include "views/map/building_scene_helper.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "events/map_events.h"
#include "views/map/building_helper.h"
#include "views/map/finish_map_popup.h"
#include "views/map/map_level_helper.h"
#include "map/map_level_helper_factory.h"
#include "map/map_manager.h"

namespace Tavrix {

BuildingSceneHelper::~BuildingSceneHelper() {
  // The registered callback captures this, so it has to be removed before the object is gone.
  if (_dump != nullptr) _dump->Unregister("MapScene");
}

void BuildingSceneHelper::Inject(Container& container) {
  _subs.Bind(container.Resolve<EventManager>());
  _map_manager = &container.Resolve<MapManager>();
  _factory = &container.Resolve<IMapLevelHelperFactory>();
  _queue_manager = &container.Resolve<QueueManager>();
  _lock_manager = &container.Resolve<LockManager>();
  _dump = container.TryResolve<engine::StateDump>();
  if (_dump != nullptr) _dump->Register("MapScene", [this] { return DumpState(); });
}

nlohmann::ordered_json BuildingSceneHelper::DumpState() const {
  nlohmann::ordered_json state;
  const MapLevelHelper* level = Level();
  state["Template"] = level != nullptr ? nlohmann::ordered_json(_level_template) : nullptr;
  nlohmann::ordered_json buildings = nlohmann::ordered_json::array();
  if (level != nullptr) {
    for (const BuildingHelper* slot : level->buildings) {
      nlohmann::ordered_json entry;
      // The choice between the two arms yields a temporary string, which the const reference keeps
      // alive until the end of the loop body.
      const std::string& picture = slot != nullptr ? slot->ShownPicture() : std::string();
      entry["Picture"] = picture.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(picture);
      entry["Broken"] = slot != nullptr && slot->IsBrokenShown();
      buildings.push_back(std::move(entry));
    }
  }
  state["Buildings"] = std::move(buildings);
  state["FinishPopupOpen"] = finishMapPopup != nullptr && finishMapPopup->IsOpen();
  return state;
}

MapLevelHelper* BuildingSceneHelper::Level() const { return _level_life.expired() ? nullptr : _level_helper; }

void BuildingSceneHelper::Start() {
  LoadCurrentMap();
  _subs.Subscribe<Events::MapUgraded>(this, &BuildingSceneHelper::OnMapUgraded);
}

void BuildingSceneHelper::OnMapUgraded() { LoadCurrentMap(); }

void BuildingSceneHelper::CreateLevel() {
  _level_template = _map_manager->GetCurrentMap(MapManager::PLAYER_ID).LevelHelper;
  engine::Node* root = _factory->Create(_level_template, MapManager::PLAYER_ID, GetNode());
  _level_helper = root != nullptr ? root->GetComponent<MapLevelHelper>() : nullptr;
  if (_level_helper == nullptr) {
    // Without the reset, the token could still vouch for an earlier level while the pointer is
    // already null.
    _level_life.reset();
    return;
  }
  _level_life = _level_helper->Lifetime();
  _level_helper->GetNode().SetAsFirstSibling();
}

void BuildingSceneHelper::LoadCurrentMap() {
  // With no level on show there is nothing to finish, so the new one is drawn at once, without
  // queue, lock or popup.
  if (Level() == nullptr) {
    CreateLevel();
    return;
  }
  // From the map change to the popup the finished village stays on show and
  // nothing may open over it or buy on the next map: the FinishMapPopup lock
  // is held from now on, and the popup takes its own before this one goes.
  _finishing.Take<FinishMapPopup>(*_lock_manager);
  const auto alive = Lifetime();
  _queue_manager->AddToQueue<Events::BuildingUpgrade>(
      {},
      [this, alive] {
        // The queued step runs later and may outlive this component, so the token is tested before
        // any member is touched; the swap action repeats the test for the same reason.
        if (alive.expired()) return;
        auto swap = [this, alive] {
          if (alive.expired()) return;
          // The old node goes first, because CreateLevel overwrites the only pointer to it.
          if (MapLevelHelper* old = Level()) old->GetNode().Destroy();
          CreateLevel();
        };
        if (finishMapPopup != nullptr) {
          finishMapPopup->Open(std::move(swap));
        } else {
          swap();
        }
        _finishing.Release();
      },
      FINISHED_VILLAGE_SECONDS, std::nullopt, 2);
}

}  // namespace Tavrix
