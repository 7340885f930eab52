/*
 * Finds one UTC time at start-up by asking an ordered list of sources, then advances it frame by
 * frame. Initialize builds the list, hands out stored anchors and asks the first source; from
 * there the two signal handlers drive the search, with _indexActive as the shared cursor. A
 * failure moves the cursor on, a success copies that source's time, and running off the end falls
 * back to the device clock. Inject must come before Initialize.
 */
#include "time/time_manager.h"

#include <stdexcept>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/save_manager.h"
#include "engine/base/log.h"
#include "engine/base/log_excerpt.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/time/clock.h"
#include "engine/time/frame_time.h"
#include "events/time_events.h"
#include "time/configs.h"
#include "time/i_unasleep.h"
#include "time/time_online.h"

namespace Tavrix::TimeUtils {

TimeManager::TimeManager() = default;
TimeManager::~TimeManager() = default;

void TimeManager::Inject(Container& container) {
  Inject(Services{container.Resolve<EventManager>(), container.Resolve<SaveManager>(),
                  container.Resolve<engine::IClock>(), container.Resolve<engine::HttpClient>(), container.Scheduler()});
  RegisterStateDump(container.Resolve<engine::StateDump>());
}

void TimeManager::RegisterStateDump(engine::StateDump& dump) {
  dump.Register("TimeManager", [this] { return DumpState(); });
}

void TimeManager::Inject(const Services& services) {
  // Services holds references and so cannot be assigned; emplace constructs it in place instead.
  _services.emplace(services);
  _routines = std::make_unique<engine::RoutineOwner>(services.scheduler);
}

void TimeManager::Initialize() {
  if (!_services) throw std::logic_error("TimeManager: Initialize called before Inject");
  // A repeated call stops here, so it cannot rebuild the chain under a pending request or start a
  // second clock routine.
  if (_initialized) return;
  _initialized = true;

  _saveData = _services->saveManager.GetSaveData<DateTimeSaveData>();
  _dateTime = _services->clock.UtcNow();
  _isTimeValidate = false;
  _isTimeOnline = false;
  BuildChain();
  LoadAnchors();
  // Must be set before asking, since a source may answer inside TryUpdateDateTime and the handlers
  // read the index. front() exists even without online addresses, because BuildChain always
  // appends the boot-clock source.
  _indexActive = 0;
  _getDateTimes.front()->TryUpdateDateTime();
}

void TimeManager::BuildChain() {
  _getDateTimes.clear();
  for (const std::string& url : Configs::UrlTimeServer) {
    _getDateTimes.push_back(std::make_unique<TimeOnline>(url, _services->http, _services->scheduler, _services->clock));
  }
  auto reader =
      _services->makeTimeUnasleep ? _services->makeTimeUnasleep() : MakePlatformTimeSystemUnasleep(_services->clock);
  _getDateTimes.push_back(std::make_unique<TimeSystemUnasleep>(std::move(reader)));
  for (const auto& source : _getDateTimes) {
    source->OnSuccessTimeUpdate.Add([this] { OnSuccessGetTime(); });
    source->OnFailTimeUpdate.Add([this] { OnFailGetTime(); });
  }
}

void TimeManager::LoadAnchors() {
  if (_saveData == nullptr || !_saveData->GetDateTimeDatas || _saveData->GetDateTimeDatas->empty()) return;
  const engine::DateTime latest = Configs::LatestTrustedTime();
  for (const auto& [key, anchor] : *_saveData->GetDateTimeDatas) {
    // An anchor is trusted as far as an online answer would be: one outside
    // the window that answers get (a damaged or edited save) is not used.
    const bool never = anchor.DateTime == engine::DateTime::MinValue();
    if (!never && (anchor.DateTime < Configs::BuildDate || anchor.DateTime > latest)) {
      engine::log::Error("TimeManager: the stored anchor {} of {} is outside {} to {}; it is not used",
                         anchor.DateTime.ToIsoString(), engine::log::Excerpt(key), Configs::BuildDate.ToIsoString(),
                         latest.ToIsoString());
      continue;
    }
    for (const auto& source : _getDateTimes) {
      auto* unasleep = dynamic_cast<IUnasleep*>(source.get());
      if (unasleep != nullptr && key == source->TypeName()) unasleep->SetDateTimeUnasleepData(anchor);
    }
  }
}

// With two online services the chain holds three sources: failures move the index from 0 to 1 to
// 2, and the third failure makes it 3, the chain's size, which selects the device clock.
void TimeManager::OnFailGetTime() {
  if (_isTimeValidate) return;  // the chain has already answered
  ++_indexActive;
  if (_indexActive >= static_cast<int>(_getDateTimes.size())) {
    UseLocalTime();
    return;
  }
  _getDateTimes[static_cast<size_t>(_indexActive)]->TryUpdateDateTime();
}

void TimeManager::OnSuccessGetTime() {
  if (_isTimeValidate || _indexActive >= static_cast<int>(_getDateTimes.size())) return;
  const BaseGetDateTime& source = *_getDateTimes[static_cast<size_t>(_indexActive)];
  _dateTime = source.DateTime();
  // Set before the event goes out, so that its listeners already see it.
  _isTimeOnline = source.IsAuthentically();
  PostInit();
  if (_isTimeOnline) SaveData();
}

void TimeManager::UseLocalTime() {
  // Read again because the value from Initialize may be stale: one service alone can use up three
  // requests of 3 seconds each.
  _dateTime = _services->clock.UtcNow();
  PostInit();
}

void TimeManager::PostInit() {
  // Raised before the event so that listeners find the clock valid; from here on, further answers
  // from sources are ignored.
  _isTimeValidate = true;
  _services->eventManager.Send(Events::DateTimeSettingEvent{});
  _updateTime = _routines->Start(UpdateTime(this));
}

engine::Routine TimeManager::UpdateTime(TimeManager* self) {
  co_await engine::Wait::NextFrame();
  for (;;) {
    // Not AddSeconds: it rounds to the millisecond, which every frame would repeat.
    self->_dateTime =
        self->_dateTime.AddTicks(self->_frameTicks.Add(self->_services->scheduler.Time().UnscaledDeltaTime()));
    co_await engine::Wait::NextFrame();
  }
}

void TimeManager::SaveData() {
  if (_saveData == nullptr) return;
  // Starts from an empty map, so earlier anchors are dropped and a source without a boot counter
  // leaves none.
  _saveData->GetDateTimeDatas.emplace();
  for (const auto& source : _getDateTimes) {
    auto* unasleep = dynamic_cast<IUnasleep*>(source.get());
    if (unasleep == nullptr || unasleep->GetTimeUnasleep() <= 0) continue;
    DateTimeUnasleepData anchor;
    // OnSuccessGetTime has just set this time, so it pairs with the counter read next. An anchor
    // of 12:00:00 at counter 500 yields 12:05:00 when a later run reads 800.
    anchor.DateTime = _dateTime;
    anchor.Unasleep = unasleep->GetTimeUnasleep();
    (*_saveData->GetDateTimeDatas)[std::string(source->TypeName())] = anchor;
  }
  _services->saveManager.ForceSave();
}

nlohmann::ordered_json TimeManager::DumpState() const {
  return nlohmann::ordered_json{
      {"IsTimeValidate", _isTimeValidate}, {"IsTimeOnline", _isTimeOnline}, {"DateTime", _dateTime.ToIsoString()}};
}

}  // namespace Tavrix::TimeUtils
