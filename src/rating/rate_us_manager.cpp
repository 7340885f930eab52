/*
 * Decides when to ask the player for a rating and records the answer. After Initialize, each
 * building upgrade is checked against the stored acceptance, the building count and the cooldown,
 * and RateUsOpenEvent goes out when all three allow it. The answer comes back through OpenPage,
 * Cancel or Close, which save it, report it and send RateUsDecisionEvent. Loaded online settings
 * replace the threshold and cooldown while the game runs.
 */
#include "rating/rate_us_manager.h"

#include <stdexcept>
#include <string>

#include "analytics/analytics_wrapper.h"
#include "core/container.h"
#include "core/event_manager.h"
#include "core/save_manager.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/platform/url_opener.h"
#include "events/ad_events.h"
#include "events/config_events.h"
#include "events/map_events.h"
#include "map/building_count_source.h"
#include "rating/rate_us_config.h"
#include "rating/rate_us_save_data.h"
#include "time/time_manager.h"

namespace Tavrix::RateUs {

RateUsManager::RateUsManager() = default;
RateUsManager::~RateUsManager() = default;

void RateUsManager::Inject(Container& container) {
  Inject(Services{container.Resolve<EventManager>(), container.Resolve<SaveManager>(),
                  container.Resolve<TimeUtils::TimeManager>(), container.Resolve<RateUsConfig>(),
                  &container.Resolve<IBuildingCountSource>(), &container.Resolve<engine::IUrlOpener>(),
                  &container.Resolve<Analytics::AnalyticsWrapper>(), container.Resolve<StorePageConfig>()});
  RegisterStateDump(container.Resolve<engine::StateDump>());
}

void RateUsManager::Inject(const Services& services) { _services.emplace(services); }

void RateUsManager::RegisterStateDump(engine::StateDump& dump) {
  dump.Register("RateUsManager", [this] { return DumpState(); });
}

void RateUsManager::Initialize() {
  // Everything below reads the collaborators, so a wrong start-up order stops here with a clear
  // message.
  if (!_services) throw std::logic_error("RateUsManager: Initialize called before Inject");
  _saveData = &_services->saveManager.Record<RateUsSaveData>();
  if (_services->buildings == nullptr) {
    engine::log::Warning("RateUsManager: no building count is bound; the prompt does not open after upgrades");
  }
  if (_services->analytics == nullptr) {
    engine::log::Warning("RateUsManager: no analytics wrapper is bound; the player's decisions are not reported");
  }
  // A player who accepted in an earlier session needs no upgrade checks, so the handler is not
  // even registered.
  if (!_saveData->IsRateUsAccept) {
    _services->eventManager.Subscribe<Events::BuildingUpgrade>(this, &RateUsManager::OnBuildingUpgrade);
  }
  _services->eventManager.Subscribe<Events::RateUsConfigsLoadedEvent>(this, &RateUsManager::OnRateUsConfigsLoaded);
}

// Also false before Initialize, when the stored answer is not yet known.
bool RateUsManager::IsRateUsHide() const { return _saveData != nullptr && _saveData->IsRateUsAccept; }

bool RateUsManager::IsMapCompleting() const {
  return _services->buildings != nullptr && _services->buildings->IsCompletionPending(PLAYER_ID);
}

// Computed from the last dismissal on each call rather than stored, so a changed Cooldown applies
// to a dismissal already made: going from 259200 to 86400 seconds moves the end from three days
// after it to one.
engine::DateTime RateUsManager::CooldownEnd() const {
  return _saveData->DateShow.AddSeconds(_services->config.Cooldown);
}

double RateUsManager::CooldownLeft() const {
  if (_saveData == nullptr) return 0;
  const double left = CooldownEnd().SecondsSince(_services->timeManager.GetDateTime());
  return left > 0 ? left : 0;
}

// No value means no source is bound, which differs from a count of 0: the upgrade check then
// stops, and the state dump writes null.
std::optional<int> RateUsManager::BuildingCount() const {
  if (_services->buildings == nullptr) return std::nullopt;
  return _services->buildings->GetCountBuilding(PLAYER_ID);
}

void RateUsManager::OnBuildingUpgrade(const Events::BuildingUpgrade&) {
  // Still needed although Initialize checks the same flag: after an acceptance in this session the
  // handler stays subscribed.
  if (_saveData->IsRateUsAccept) return;
  const std::optional<int> count = BuildingCount();
  // Reaching the threshold is enough: with CountBuilding at 10, a count of 9 stops here and 10
  // goes on to the cooldown check.
  if (!count || *count < _services->config.CountBuilding) return;
  // Before the clock is valid its frozen start-up time serves.
  if (CooldownEnd() > _services->timeManager.GetDateTime()) return;
  _services->eventManager.Send(Events::RateUsOpenEvent{});
}

bool RateUsManager::IsStarted() const {
  if (_saveData != nullptr) return true;
  engine::log::Error("RateUsManager: decision taken before start-up; ignored");
  return false;
}

// Returns true only when the opener reported no error. On any failure nothing is saved or
// reported, so the prompt can still come up later.
bool RateUsManager::OpenPage() {
  if (!IsStarted()) return false;
  const std::string url = StorePageUrl();
  if (_services->urlOpener == nullptr) {
    engine::log::Error("RateUsManager: no URL opener is bound; cannot open the store page {0}", url);
    return false;
  }
  if (const std::string error = _services->urlOpener->Open(url); !error.empty()) {
    engine::log::Error("RateUsManager: cannot open the store page {0}: {1}", url, error);
    return false;
  }
  // Set only after the page opened, and saved before the event goes out, so listeners already find
  // the prompt hidden through IsRateUsHide.
  _saveData->IsRateUsAccept = true;
  _services->saveManager.ForceSave();
  Report(RESULT_ACCEPT);
  _services->eventManager.Send(Events::RateUsDecisionEvent{});
  return true;
}

void RateUsManager::Cancel() { Dismiss(RESULT_CANCEL); }

void RateUsManager::Close() { Dismiss(RESULT_CLOSE); }

// Shared by Cancel and Close, which differ only in the reported result. Both restart the cooldown
// from now and leave the acceptance flag alone, so the prompt may return.
void RateUsManager::Dismiss(int result) {
  if (!IsStarted()) return;
  _saveData->DateShow = _services->timeManager.GetDateTime();
  _services->saveManager.ForceSave();
  _services->eventManager.Send(Events::RateUsDecisionEvent{});
  Report(result);
}

void RateUsManager::Report(int result) {
  if (_services->analytics != nullptr) _services->analytics->RateUs(result);
}

void RateUsManager::OnRateUsConfigsLoaded(const Events::RateUsConfigsLoadedEvent& loaded) {
  // A failed load keeps the settings already in use.
  if (!loaded.Success) return;
  _services->config.Cooldown = loaded.RateUsOnlineConfig.Cooldown;
  _services->config.CountBuilding = loaded.RateUsOnlineConfig.CountBuilding;
}

// Works before Initialize too, showing no acceptance, an empty date and no cooldown left, but it
// needs Inject for the settings.
nlohmann::ordered_json RateUsManager::DumpState() const {
  nlohmann::ordered_json state;
  state["IsRateUsAccept"] = IsRateUsHide();
  state["DateShow"] = _saveData != nullptr ? _saveData->DateShow.ToIsoString() : std::string();
  state["CountBuilding"] = _services->config.CountBuilding;
  if (const std::optional<int> count = BuildingCount()) {
    state["BuildingCount"] = *count;
  } else {
    state["BuildingCount"] = nullptr;
  }
  state["Cooldown"] = _services->config.Cooldown;
  state["CooldownLeft"] = CooldownLeft();
  return state;
}

}  // namespace Tavrix::RateUs
