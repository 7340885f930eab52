#pragma once
// The map carousel: one card per map, the maps reached open and the later
// ones locked. It opens on a window request for it (closing on requests for
// any other window) and by itself after a map is completed, once the
// map-complete popup is closed: it starts on the finished map, scrolls to the
// new one, fills its lock and closes about four seconds after opening. That
// showing holds the lock MapScrollHelper, so later overlays (the rate-us
// prompt) wait for it.
//
// `window` is the node shown and hidden (the carousel window); the cards are
// made from `makeItem`, one per map, under the list's content. Registers
// "MapScrollHelper" with the state dump.

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "views/map/scroll_rect_select_helper.h"
#include "kit/held_lock.h"

namespace engine {
class StateDump;
}

namespace Tavrix {

class EventManager;
class LockManager;
class MapManager;
class MapScrollObjectHelper;
class QueueManager;

namespace Events {
struct TryOpenWindowEvent;
}

class MapScrollHelper : public ScrollRectSelectHelper, public IInjectable {
 public:
  static constexpr float STEP_PAUSE = 0.5f;
  static constexpr float SHOW_AFTER_UNLOCK = 3.0f;

  ~MapScrollHelper() override;
  void Inject(Container& container) override;

  void Open();
  bool IsShown() const;
  bool IsPlayingNextMap() const { return _next_map.IsRunning(); }

  // {"Shown", "Selected", "Locked": [item numbers], "PlayingNextMap"}.
  nlohmann::ordered_json DumpState() const;

  engine::Node* window = nullptr;
  std::function<MapScrollObjectHelper*(engine::Node& content, int index)> makeItem;

 protected:
  void Awake() override;

 private:
  void EnsureItems();
  void InitItems(int openUpTo);
  void Show(bool shown);
  void OnTryOpenWindow(const Events::TryOpenWindowEvent& request);
  void OnMapUgraded();
  engine::Routine NextMapRoutine(int k);

  Subscriptions _subs;
  MapManager* _map_manager = nullptr;
  QueueManager* _queue_manager = nullptr;
  LockManager* _lock_manager = nullptr;
  engine::StateDump* _dump = nullptr;
  std::vector<MapScrollObjectHelper*> _scroll_objs;
  engine::RoutineHandle _next_map;
  // Held from the new map's showing until the carousel hides again.
  Scene::Kit::HeldLock _showing_next_map;
};

}  // namespace Tavrix
