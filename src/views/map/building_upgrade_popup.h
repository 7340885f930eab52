#pragma once
// The building upgrade popup: one row per building of the player's current
// map, refilled on every purchase, map change and change of the coins. It
// opens on DoOpenUpgradePopup, but closes again at once (and says nothing)
// while an attack or raid is on, while the map-complete popup is up, or in a
// tutorial step other than the first. A purchase closes it, unless the
// tutorial holds TutorLockCloseUpdate.
//
// Rows: `upgradeItems` from the scene; when the map has more buildings than
// rows, `makeRow` makes the missing ones, and rows past the map's buildings
// are hidden. A building not built yet shows the level a purchase builds on
// the left, with no arrow and nothing on the right. Opened for one building
// (a tap on it in the village), the popup marks that row: `focusFrame` (set
// by the scene, under the rows' parent) pulses over it for FOCUS_SECONDS.
// It closes when coins are shown arriving (RewardFlightEvent), so the
// counter under it is seen counting them. Registers "BuildingUpgradePopup"
// with the state dump.

#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/anim/sequence.h"
#include "engine/scene/component.h"

namespace engine {
class StateDump;
}

namespace Tavrix {

class BuildingUpgradePopupItem;
class EconomyManager;
class EventManager;
class LockManager;
class MapManager;

namespace Events {
struct BuildingUpgrade;
struct ConfigsLoadedEvent;
struct DoOpenUpgradePopup;
struct RewardFlightEvent;
}
namespace Tutor {
class TutorManager;
}

class BuildingUpgradePopup : public engine::Component, public IInjectable {
 public:
  static constexpr float FOCUS_SECONDS = 1.6f;

  ~BuildingUpgradePopup() override;
  void Inject(Container& container) override;

  // Hides the popup, unless the tutorial holds TutorLockCloseUpdate.
  void Close();
  bool IsOpen() const;

  // {"Open", "Rows": [{"Caption", "Price" (null at max), "CanBuy"}],
  //  "FocusRow": the row marked now, or null}.
  nlohmann::ordered_json DumpState() const;

  std::vector<BuildingUpgradePopupItem*> upgradeItems;
  std::function<BuildingUpgradePopupItem*(int index)> makeRow;
  engine::Node* focusFrame = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void UpgradeAllItems();
  void Buy(int buildNum);
  void OnDoOpen(const Events::DoOpenUpgradePopup& open);
  // Marks the row of building `buildNum` (when it shows) for FOCUS_SECONDS.
  void Focus(int buildNum);
  void EndFocus();
  void OnDoClose();
  void OnUnlocked();
  void OnAttackStart();
  void OnRaidStart();
  void OnMapUgraded();
  void OnBuildingUpgrade(const Events::BuildingUpgrade& upgrade);
  void OnSoftMoneyUpdate();
  void OnRewardFlight(const Events::RewardFlightEvent& reward);
  // Prices from the map sheets (at start-up or reloaded) show at once.
  void OnConfigsLoaded(const Events::ConfigsLoadedEvent& loaded);
  bool MayOpen() const;

  Subscriptions _subs;
  EventManager* _event_manager = nullptr;
  MapManager* _map_manager = nullptr;
  EconomyManager* _economy_manager = nullptr;
  LockManager* _lock_manager = nullptr;
  Tutor::TutorManager* _tutor_manager = nullptr;
  engine::StateDump* _dump = nullptr;
  engine::SequencePtr _focus_seq;
  std::weak_ptr<const void> _focus_life;
  int _focus_row = -1;
  bool _isRaidActive = false;
  bool _started = false;
};

}  // namespace Tavrix
