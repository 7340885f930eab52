#pragma once
// The rate-us prompt's rules: after a building upgrade, once the player has
// bought CountBuilding upgrades and the cooldown since the last dismissal has
// passed on the trusted clock, ask for the prompt (RateUsOpenEvent). Accept
// opens the store page and, once the device took the address, saves the
// decision for good and reports it (a page that cannot be opened is logged
// and changes nothing, so the prompt can be tried again); dismissing saves
// the time and starts a new cooldown. Both decisions send
// RateUsDecisionEvent. The online RateUs sheet replaces both thresholds.
//
// The decision lives in RateUsSaveData, in the local save set.

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

#include "engine/time/date_time.h"
#include "rating/store_page_config.h"

namespace engine {
class IUrlOpener;
class StateDump;
}  // namespace engine

namespace Tavrix {
class Container;
class EventManager;
class IBuildingCountSource;
class SaveManager;
namespace Events {
struct BuildingUpgrade;
struct RateUsConfigsLoadedEvent;
}  // namespace Events
namespace TimeUtils {
class TimeManager;
}  // namespace TimeUtils
}  // namespace Tavrix

namespace Tavrix::Analytics {
class AnalyticsWrapper;
}  // namespace Tavrix::Analytics

namespace Tavrix::RateUs {

class RateUsSaveData;
struct RateUsConfig;

class RateUsManager {
 public:
  // The player's village, whose upgrades count.
  static constexpr int PLAYER_ID = 0;
  // "rate_result" of the analytics rate-us event.
  static constexpr int RESULT_ACCEPT = 5;
  static constexpr int RESULT_CANCEL = 1;
  static constexpr int RESULT_CLOSE = 0;

  // Collaborators; all must outlive the manager. The optional ones may be
  // null: without a building count no automatic prompt opens, without an
  // opener the store page cannot open, without analytics nothing is reported
  // (each logged when it matters).
  struct Services {
    EventManager& eventManager;
    SaveManager& saveManager;
    TimeUtils::TimeManager& timeManager;
    RateUsConfig& config;
    IBuildingCountSource* buildings = nullptr;
    engine::IUrlOpener* urlOpener = nullptr;
    Analytics::AnalyticsWrapper* analytics = nullptr;
    StorePageConfig storePage = {};
  };

  RateUsManager();
  ~RateUsManager();
  RateUsManager(const RateUsManager&) = delete;
  RateUsManager& operator=(const RateUsManager&) = delete;

  // From the composition root: the bus, the save store, the trusted clock
  // and RateUsConfig must be bound; IBuildingCountSource (the map manager),
  // engine::IUrlOpener, Analytics::AnalyticsWrapper and StorePageConfig are
  // taken when bound (the built-in store address otherwise). Registers "RateUsManager"
  // with the bound engine::StateDump, if any.
  void Inject(Container& container);
  void Inject(const Services& services);
  void RegisterStateDump(engine::StateDump& dump);

  // Start-up hook: takes the save record; subscribes to BuildingUpgrade
  // unless the player has accepted, and to RateUsConfigsLoadedEvent.
  void Initialize();

  // The player has accepted: the prompt and its menu button are gone.
  bool IsRateUsHide() const;
  // The player's map is about to complete: its popup and the new map's
  // unlock come first, and a prompt due now is dropped (the next upgrade asks
  // again; nothing was decided).
  bool IsMapCompleting() const;
  // The player accepts: saved at once, reported, store page opened.
  // True when the store page opened and the decision was taken.
  bool OpenPage();
  // The player declines with the cancel button.
  void Cancel();
  // The player closes the prompt.
  void Close();

  // The address OpenPage opens.
  std::string StorePageUrl() const { return _services->storePage.PageUrl(); }
  // Seconds until a dismissal's cooldown ends on the trusted clock; 0 when
  // none runs.
  double CooldownLeft() const;

  // Decision, thresholds, count and cooldown, for state dumps.
  nlohmann::ordered_json DumpState() const;

 private:
  void OnBuildingUpgrade(const Events::BuildingUpgrade& upgrade);
  void OnRateUsConfigsLoaded(const Events::RateUsConfigsLoadedEvent& loaded);
  void Dismiss(int result);
  // False (logged) before Initialize has taken the save record.
  bool IsStarted() const;
  void Report(int result);
  engine::DateTime CooldownEnd() const;
  std::optional<int> BuildingCount() const;

  // The collaborators; set by Inject.
  std::optional<Services> _services;

  RateUsSaveData* _saveData = nullptr;
  // Used only when the save store has no RateUsSaveData (a wiring fault).
};

}  // namespace Tavrix::RateUs
