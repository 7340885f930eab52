/*
 * Fills and drives the map carousel from MapManager's list. EnsureItems matches the cards to the
 * maps, InitItems sets each card's picture, name and lock, and UpdateHelper then makes the base
 * list take in the cards, an order that both ways of opening keep. Open answers a window request,
 * while OnMapUgraded queues the unlock showing that NextMapRoutine plays. While that routine runs,
 * Open does nothing and requests for other windows do not close the carousel.
 */
#include "views/map/map_scroll_helper.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "engine/ui/scroll_view.h"
#include "events/map_events.h"
#include "events/screen_events.h"
#include "views/map/finish_map_popup.h"
#include "map/map_manager.h"
#include "views/map/map_scroll_object_helper.h"
#include "tutor/tutor_lock_window.h"
#include "kit/popup_motion.h"
#include "map/map_view_keys.h"

namespace Tavrix {

// Has to run before Awake, where EnsureItems already uses _map_manager. The state dump is
// optional, so _dump may stay null.
void MapScrollHelper::Inject(Container& container) {
  _subs.Bind(container.Resolve<EventManager>());
  _map_manager = &container.Resolve<MapManager>();
  _queue_manager = &container.Resolve<QueueManager>();
  _lock_manager = &container.Resolve<LockManager>();
  _dump = container.TryResolve<engine::StateDump>();
  // Subscribed right after injection, for the whole lifetime.
  _subs.Subscribe<Events::MapUgraded>(this, &MapScrollHelper::OnMapUgraded);
  _subs.Subscribe<Events::TryOpenWindowEvent>(this, &MapScrollHelper::OnTryOpenWindow);
  if (_dump != nullptr) _dump->Register("MapScrollHelper", [this] { return DumpState(); });
}

void MapScrollHelper::Awake() {
  // Cards come first: the base Awake collects the items under the content and hooks their taps.
  EnsureItems();
  ScrollRectSelectHelper::Awake();
}

MapScrollHelper::~MapScrollHelper() {
  // The registered callback captures this, so it must not outlive the object.
  if (_dump != nullptr) _dump->Unregister("MapScrollHelper");
}

void MapScrollHelper::EnsureItems() {
  const size_t maps = _map_manager->GetAllMaps().size();
  engine::Node* content = Content();
  // Content() is null until the base class has found its ScrollView, as on the first call from
  // Awake.
  if (content == nullptr) {
    if (auto* view = GetComponent<engine::ScrollView>()) content = view->Content();
  }
  // Read afresh from the scene on each call, so only missing cards are made: with 3 cards and 5
  // maps makeItem gets 3, then 4.
  _scroll_objs = content != nullptr ? content->GetComponentsInChildren<MapScrollObjectHelper>()
                                    : std::vector<MapScrollObjectHelper*>{};
  while (_scroll_objs.size() < maps && makeItem && content != nullptr) {
    MapScrollObjectHelper* item = makeItem(*content, static_cast<int>(_scroll_objs.size()));
    // Without this stop a null card would leave the size unchanged and the loop would never end.
    if (item == nullptr) break;
    _scroll_objs.push_back(item);
  }
  if (_scroll_objs.size() < maps) {
    engine::log::Error("MapScrollHelper: {} cards for {} maps", _scroll_objs.size(), maps);
  }
}

bool MapScrollHelper::IsShown() const {
  const engine::Node& shown = window != nullptr ? *window : GetNode();
  return shown.ActiveInHierarchy() && Scene::Kit::IsPopupShown(shown);
}

void MapScrollHelper::Show(bool shown) {
  engine::Node& node = window != nullptr ? *window : GetNode();
  if (shown)
    Scene::Kit::ShowPopup(node);
  else
    Scene::Kit::HidePopup(node);
}

void MapScrollHelper::InitItems(int openUpTo) {
  EnsureItems();
  const auto& maps = _map_manager->GetAllMaps();
  for (size_t i = 0; i < _scroll_objs.size() && i < maps.size(); ++i) {
    // openUpTo is the last open map: 2 leaves cards 0 to 2 open and locks the rest, -1 locks them
    // all. The cast keeps the comparison signed, which -1 needs.
    _scroll_objs[i]->Init(maps[i].GlobalMapSprite, openUpTo < static_cast<int>(i));
    _scroll_objs[i]->SetTitle(maps[i].Map.Name);
  }
}

void MapScrollHelper::Open() {
  if (IsPlayingNextMap()) return;  // the new map's unlock is showing; it closes by itself
  Show(true);
  const int k = _map_manager->GetLevelMap(MapManager::PLAYER_ID);
  InitItems(k);
  // Before SelectNum, which clamps and places the card by the base list's item count.
  UpdateHelper();
  SelectNum(k, true);
}

void MapScrollHelper::OnTryOpenWindow(const Events::TryOpenWindowEvent& request) {
  if (request.Window == TypeKey::Of<MapScrollHelper>()) {
    // The tutorial keeps the player on its path: no window then.
    if (_lock_manager->IsLocked<Tutor::TutorLockWindow>()) return;
    Open();
  } else if (IsShown() && !IsPlayingNextMap()) {
    Show(false);
  }
}

void MapScrollHelper::OnMapUgraded() {
  // The queued callback can run after this component is gone, so it checks this token before
  // touching a member.
  const auto alive = Lifetime();
  _queue_manager->AddToQueue<Events::BuildingUpgrade>(
      {},
      [this, alive] {
        if (alive.expired()) return;
        const int k = _map_manager->GetLevelMap(MapManager::PLAYER_ID);
        // A showing still running would otherwise hide the window and release the lock in the
        // middle of the new one.
        _next_map.Stop();
        _showing_next_map.Take<MapScrollHelper>(*_lock_manager);
        Show(true);
        // The new map's card stays locked for now so that Unlock has a lock to open: with k = 3,
        // cards 0 to 2 are open and card 3 is locked.
        InitItems(k - 1);
        UpdateHelper();
        _next_map = StartRoutine(NextMapRoutine(k));
      },
      0, TypeKey::Of<FinishMapPopup>(), 3);
}

engine::Routine MapScrollHelper::NextMapRoutine(int k) {
  co_await engine::Wait::NextFrame();
  SetInteractable(false);
  SelectNum(k - 1, true);
  co_await engine::Wait::Seconds(STEP_PAUSE);
  // Steps on from the index SelectNum set: with k = 3, from card 2 to card 3.
  SelectNext();
  co_await engine::Wait::Seconds(STEP_PAUSE);
  // There can be fewer cards than maps, so k is checked against the cards.
  if (k >= 0 && k < static_cast<int>(_scroll_objs.size())) _scroll_objs[static_cast<size_t>(k)]->Unlock();
  SetInteractable(true);
  co_await engine::Wait::Seconds(SHOW_AFTER_UNLOCK);
  Show(false);
  // Released only after the hide, so whatever waits on the lock does not start over an open
  // carousel.
  _showing_next_map.Release();
}

nlohmann::ordered_json MapScrollHelper::DumpState() const {
  nlohmann::ordered_json state;
  state["Shown"] = IsShown();
  state["Selected"] = ScrollIndex();
  nlohmann::ordered_json locked = nlohmann::ordered_json::array();
  for (size_t i = 0; i < _scroll_objs.size(); ++i) {
    // A card whose unlock is still playing counts as locked.
    if (_scroll_objs[i]->Locked()) locked.push_back(i);
  }
  state["Locked"] = std::move(locked);
  state["PlayingNextMap"] = IsPlayingNextMap();
  return state;
}

TypeKey MapScrollHelperKey() { return TypeKey::Of<MapScrollHelper>(); }

}  // namespace Tavrix
