/*
 * Fetches the online balance sheets (one per map, plus wheel, slots, rate-us and ads) and
 * announces each kind with its own event. A start passes GiveUp, then runs a routine that sends
 * requests and waits; each answer is decoded and read off the frame thread, then stored for the
 * waiting routine, which sends the event. An error calls the same start again until its attempts
 * are spent, when an event without a payload goes out instead. Inject must come before Initialize.
 * The kinds keep separate counters and statuses, so one failing does not hold up the others.
 */
#include "config/config_loader.h"

#include <functional>
#include <memory>
#include <utility>

#include "config/sheet_readers.h"
#include "core/container.h"
#include "core/event_manager.h"
#include "engine/base/background_task.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "events/config_events.h"
#include "map/map_manager_settings.h"

namespace Tavrix::Config {
namespace {

constexpr std::string_view MAPS_GIVE_UP = "Cant load online configs, use ofline configs";
constexpr std::string_view WHEEL_FORTUNE_GIVE_UP = "Cant load online configs, use offline configs for WheelFortune";
constexpr std::string_view SLOT_GIVE_UP = "Cant load online configs, use offline configs for Slot";
constexpr std::string_view RATE_US_GIVE_UP = "Cant load online configs, use ofline configs";
constexpr std::string_view AD_GIVE_UP = "Cant load online configs, use ofline configs";

// Label of the map kind in the state dump; requests take their address from MapUrl.
constexpr std::string_view MAP_SHEET = "Map_{0}";
constexpr std::string_view MAP_NUMBER = "{0}";
constexpr std::string_view UNREADABLE_ANSWER = "Answer is not a readable sheet";

// The answer of one start of a one-sheet kind, shared by its waiting routine
// and the handlers of its request.
template <typename Holder>
struct SheetAnswer {
  // Filled before Loaded is set, so the waiting routine can take it without a check.
  std::optional<Holder> Value;
  bool Loaded = false;
};

// One answer read off the frame thread: the sheet, or why its body could not
// be decoded (over the body limit once inflated, damaged).
template <typename Holder>
struct SheetRead {
  std::optional<Holder> Value;  // empty when the text is not that sheet
  std::string BodyError;
};

// Decodes an answer's body and reads the sheet in it off the frame thread
// (at once where the platform has no threads), and hands the result to
// `done` on the frame thread: a large or compressed sheet never stalls a
// frame.
template <typename Holder>
engine::Routine ReadOffFrame(std::shared_ptr<const engine::HttpRequest> answer,
                             std::function<std::optional<Holder>(std::string_view)> read,
                             std::function<void(SheetRead<Holder>)> done) {
  // The task owns the request and the reader, so the work does not depend on the handler that
  // started it.
  auto task = std::make_shared<engine::BackgroundTask<SheetRead<Holder>>>(
      [answer = std::move(answer), read = std::move(read)] {
        engine::DecodedContent body = answer->DecodedBody();
        // A non-empty error marks a body that did not decode; the reader is then not run.
        if (!body.Ok()) return SheetRead<Holder>{std::nullopt, std::move(body.Error)};
        return SheetRead<Holder>{read(body.Text), {}};
      });
  // A named awaiter: GCC 12 may destroy temporaries of a co_await expression twice.
  const engine::BackgroundTask<SheetRead<Holder>>* pending = task.get();
  engine::Wait::UntilAwaiter ready = engine::Wait::Until([pending] { return pending->Ready(); });
  co_await ready;
  done(task->Take());
}

// Hands a read answer on: its value to `store`, a body that did not decode
// or a text that is not the sheet to `onError`.
template <typename Holder, typename Store, typename OnError>
void Deliver(SheetRead<Holder> read, const Store& store, const OnError& onError) {
  if (!read.BodyError.empty()) {
    onError(read.BodyError);
  } else if (!read.Value || !store(std::move(read.Value))) {
    // The empty-value test comes first, so `store` is only called with a sheet that was read.
    onError(std::string(UNREADABLE_ANSWER));
  }
}

// Map indexes start at 0 and sheet names at 1: index 0 is `Map_1`, matching the MapUrl(i + 1) of
// its request.
std::string MapSheetName(int indexMap) { return "Map_" + std::to_string(indexMap + 1); }

// `starts` is the kind's attempt counter, which Reload sets back to 0. Requests, errors and
// failure events keep adding up over reloads, so Failed stays true after a later success and can
// stand beside Loaded.
nlohmann::ordered_json StatusJson(std::string_view sheet, int starts, const ConfigLoader::SheetStatus& status) {
  nlohmann::ordered_json json;
  json["Sheet"] = sheet;
  json["Attempts"] = starts;
  json["Loaded"] = status.Loaded;
  json["Failed"] = status.FailureEvents > 0;
  json["Requests"] = status.Requests;
  json["Errors"] = status.Errors;
  json["FailureEvents"] = status.FailureEvents;
  return json;
}

}  // namespace

ConfigLoader::ConfigLoader() { SetAddresses(SheetsConfig{}); }

ConfigLoader::~ConfigLoader() {
  // Routines first: their handlers refer to this loader.
  _routines.reset();
}

void ConfigLoader::SetAddresses(const SheetsConfig& sheets) {
  // The map number is put in after encoding, so its placeholder stays.
  MapsUrl = sheets.SheetUrl("Map_") + std::string(MAP_NUMBER);
  WheelFortuneUrl = sheets.SheetUrl("WheelFortune");
  SlotUrl = sheets.SheetUrl("Slots");
  RateUsUrl = sheets.SheetUrl("RateUs");
  AdUrl = sheets.SheetUrl("Ad");
}

std::string ConfigLoader::MapUrl(int mapNumber) const {
  std::string url = MapsUrl;
  // The placeholder is appended last, so the search runs from the end and leaves the rest of the
  // address alone. For map 3 the ending `{0}` becomes `3`; an address without a placeholder is
  // returned unchanged.
  const size_t at = url.rfind(MAP_NUMBER);
  if (at != std::string::npos) url.replace(at, MAP_NUMBER.size(), std::to_string(mapNumber));
  return url;
}

void ConfigLoader::Inject(Container& container) {
  Inject(container.Resolve<EventManager>(), container.Resolve<MapManagerSettings>(), container.Scheduler(),
         &container.Resolve<engine::HttpClient>(), container.Resolve<SheetsConfig>());
  RegisterStateDump(container.Resolve<engine::StateDump>());
}

// Keeps plain pointers to the event manager, map settings and HTTP client, which must outlive this
// loader. A null client or an unset sheets address turns fetching off, and Initialize then answers
// at once.
void ConfigLoader::Inject(EventManager& eventManager, const MapManagerSettings& mapSettings,
                          engine::Scheduler& scheduler, engine::HttpClient* http, const SheetsConfig& sheets) {
  _event_manager = &eventManager;
  _map_settings = &mapSettings;
  _http = http;
  _routines = std::make_unique<engine::RoutineOwner>(scheduler);
  _fetch = http != nullptr && sheets.IsSet();
  if (!_fetch) engine::log::Info("ConfigLoader: no HTTP client or sheets address; the online sheets are not fetched");
  SetAddresses(sheets);
}

void ConfigLoader::RegisterStateDump(engine::StateDump& dump) {
  // The callback holds `this`, so the dump may only call it while the loader exists.
  dump.Register("ConfigLoader", [this] { return DumpState(); });
}

void ConfigLoader::Initialize() {
  if (!_fetch) {
    // Nothing to ask: every consumer keeps its built-in values at once.
    if (_event_manager == nullptr) return;
    // Each kind gets its event even without a source, so listeners waiting for a kind are not left
    // hanging. The events are default-built and carry no sheet.
    _event_manager->Send(Events::ConfigsLoadedEvent{});
    _event_manager->Send(Events::WheelFortuneConfigsLoadedEvent{});
    _event_manager->Send(Events::SlotConfigsLoadedEvent{});
    _event_manager->Send(Events::RateUsConfigsLoadedEvent{});
    _event_manager->Send(Events::AdConfigsLoadedEvent{});
    return;
  }
  loadConfigs();
  LoadWheelFortuneConfigs();
  LoadSlotConfigs();
  LoadRateUsConfigs();
  LoadAdConfigs();
}

// Loads all kinds again with a full set of attempts. Sheets already stored stay in place until new
// answers overwrite them.
void ConfigLoader::Reload() {
  if (!_fetch) {
    engine::log::Info("ConfigLoader: no online sheet source is set; there are no sheets to reload");
    return;
  }
  engine::log::Info("ConfigLoader: reloading the online sheets");
  // Must precede Initialize: a kind whose attempts are spent would otherwise give up at once
  // without a request.
  for (int* counter : {&_curRecconeectTry, &_curWheelFortuneRecconeectTry, &_curSlotRecconeectTry,
                       &_curRateUsRecconeectTry, &_curAdRecconeectTry}) {
    *counter = 0;
  }
  for (SheetStatus* status : {&_mapsStatus, &_wheelFortuneStatus, &_slotStatus, &_rateUsStatus, &_adStatus}) {
    status->Loaded = false;
  }
  Initialize();
}

engine::RoutineHandle ConfigLoader::StartRoutine(engine::Routine routine) {
  if (!_routines) {
    engine::log::Error("ConfigLoader: used before it was wired");
    return {};
  }
  return _routines->Start(std::move(routine));
}

// Gate at the head of every start: false uses up one attempt and lets the caller go on, true means
// the caller must return. The first start counts too, so with a limit of 3 the counter goes 0, 1,
// 2, 3 over three starts and the fourth call sends the event.
template <typename Event>
bool ConfigLoader::GiveUp(int& counter, SheetStatus& status, std::string_view text) {
  if (counter < MAX_RECCONNECT_TRY) {
    ++counter;
    return false;
  }
  ++status.FailureEvents;
  if (_event_manager != nullptr) _event_manager->Send(Event{});
  // Every later failure of the kind's requests ends here again: the give-up
  // is reported once.
  if (status.FailureEvents == 1) engine::log::Error(text);
  return true;
}

// --- The five start operations --------------------------------------------

void ConfigLoader::loadConfigs() {
  // Giving up returns before the Stop below, so the last start's routine keeps waiting and can
  // still report success if all its sheets arrive.
  if (GiveUp<Events::ConfigsLoadedEvent>(_curRecconeectTry, _mapsStatus, MAPS_GIVE_UP)) return;
  // Only the waiting routine is stopped, so two starts cannot both announce the maps. Requests
  // under way run in routines of their own; that is also why an error handler can call this
  // without stopping the routine it runs in.
  _mapsRoutine.Stop();
  _mapsRoutine = StartRoutine(loadConfigsRoutine());
}

void ConfigLoader::LoadWheelFortuneConfigs() {
  using Event = Events::WheelFortuneConfigsLoadedEvent;
  if (GiveUp<Event>(_curWheelFortuneRecconeectTry, _wheelFortuneStatus, WHEEL_FORTUNE_GIVE_UP)) return;
  _wheelFortuneRoutine.Stop();
  // The member pointer names the event field to fill, and the last function pointer leads back
  // here, so a failed request passes GiveUp again before the next try.
  _wheelFortuneRoutine = StartRoutine(OneSheetRoutine<Event, WheelFortuneOnlineConfig>(
      WheelFortuneUrl, &ReadWheelFortuneConfig, &Event::WheelFortuneOnlineConfig,
      &ConfigLoader::LoadWheelFortuneConfigs, &_wheelFortuneStatus));
}

// Same path as the wheel sheet, with its own counter, status and waiting routine.
void ConfigLoader::LoadSlotConfigs() {
  using Event = Events::SlotConfigsLoadedEvent;
  if (GiveUp<Event>(_curSlotRecconeectTry, _slotStatus, SLOT_GIVE_UP)) return;
  _slotRoutine.Stop();
  _slotRoutine = StartRoutine(OneSheetRoutine<Event, SlotOnlineConfig>(
      SlotUrl, &ReadSlotConfig, &Event::SlotOnlineConfig, &ConfigLoader::LoadSlotConfigs, &_slotStatus));
}

void ConfigLoader::LoadRateUsConfigs() {
  using Event = Events::RateUsConfigsLoadedEvent;
  if (GiveUp<Event>(_curRateUsRecconeectTry, _rateUsStatus, RATE_US_GIVE_UP)) return;
  _rateUsRoutine.Stop();
  _rateUsRoutine = StartRoutine(OneSheetRoutine<Event, RateUsOnlineConfig>(
      RateUsUrl, &ReadRateUsConfig, &Event::RateUsOnlineConfig, &ConfigLoader::LoadRateUsConfigs, &_rateUsStatus));
}

// The fields of AdOnlineConfig are optional, so a successful event may still carry empty values;
// listeners keep what they have for those.
void ConfigLoader::LoadAdConfigs() {
  using Event = Events::AdConfigsLoadedEvent;
  if (GiveUp<Event>(_curAdRecconeectTry, _adStatus, AD_GIVE_UP)) return;
  _adRoutine.Stop();
  _adRoutine = StartRoutine(OneSheetRoutine<Event, AdOnlineConfig>(AdUrl, &ReadAdConfig, &Event::AdOnlineConfig,
                                                                   &ConfigLoader::LoadAdConfigs, &_adStatus));
}

// --- Requests ----------------------------------------------------------------

engine::Routine ConfigLoader::LoadTextFromServer(std::string url, AnswerHandler response,
                                                 std::function<void(const std::string&)> onError) {
  // Stays null without a client, which is reported after the wait below like any other failure.
  std::shared_ptr<const engine::HttpRequest> request;
  // A compressed sheet is inflated where it is read, off the frame thread.
  if (_http != nullptr) request = _http->Get(url, REQUEST_TIMEOUT, engine::BodyDecoding::Later);
  // Answers come in a later frame even when the request failed at once, so a
  // failure never restarts a load from inside the start that made it.
  co_await engine::Wait::NextFrame();
  if (!request) {
    if (onError) onError("No HTTP client");
    co_return;
  }
  // A named awaiter: GCC 12 may destroy temporaries of a co_await
  // expression twice, which would drop a reference to the request too many.
  const engine::HttpRequest* pending = request.get();
  engine::Wait::UntilAwaiter done = engine::Wait::Until([pending] { return pending->IsDone(); });
  co_await done;
  if (request->HasNetworkError() || request->HasHttpError()) {
    // Copied before the request is released, as the handler needs the text afterwards.
    const std::string error = request->Error();
    request.reset();
    if (onError) onError(error);
  } else if (response) {
    // Ownership passes to the handler, which keeps the body alive until it has been decoded.
    response(std::move(request));
  }
}

// Counts and starts one request. The routine handle is dropped, so a later start of the kind
// cannot stop it, and its handlers must not rely on the start that made it.
void ConfigLoader::StartText(std::string url, AnswerHandler response,
                             std::function<void(const std::string&)> onError, SheetStatus& status) {
  ++status.Requests;
  StartRoutine(LoadTextFromServer(std::move(url), std::move(response), std::move(onError)));
}

// Also reached for a body that did not decode or a text that is not the sheet, so Errors counts
// more than network failures.
void ConfigLoader::RequestFailed(const std::string& url, const std::string& error, SheetStatus& status) {
  ++status.Errors;
  engine::log::Error("error request [{0}, {1}]", url, error);
}

// --- One-sheet kinds ---------------------------------------------------------

template <typename Event, typename Holder>
engine::Routine ConfigLoader::OneSheetRoutine(std::string url, std::optional<Holder> (*read)(std::string_view),
                                              Holder Event::*payload, void (ConfigLoader::*restart)(),
                                              SheetStatus* status) {
  // Shared because the request can outlive this routine: after a restart a late answer is written
  // here and nobody reads it.
  auto answer = std::make_shared<SheetAnswer<Holder>>();
  ConfigLoader* self = this;
  // Everything is captured by value, since the handler may run after this routine and its
  // parameters are gone. `status` points at a member of the loader.
  auto onError = [self, url, restart, status](const std::string& error) {
    self->RequestFailed(url, error, *status);
    (self->*restart)();
  };
  // Takes its own copy of `onError`, so that one can be moved into StartText below.
  auto response = [self, answer, read, onError](std::shared_ptr<const engine::HttpRequest> done) {
    // Reading gets a routine of its own, because this handler is a plain function and cannot wait
    // for the background task.
    self->StartRoutine(ReadOffFrame<Holder>(std::move(done), read, [answer, onError](SheetRead<Holder> sheet) {
      const auto store = [&answer](std::optional<Holder> value) {
        answer->Value = std::move(value);
        answer->Loaded = true;
        return true;
      };
      Deliver(std::move(sheet), store, onError);
    }));
  };
  StartText(url, std::move(response), std::move(onError), *status);

  const SheetAnswer<Holder>* pending = answer.get();
  engine::Wait::UntilAwaiter loaded = engine::Wait::Until([pending] { return pending->Loaded; });
  // A failed request never sets Loaded. The routine then waits here until the restart stops it or,
  // after the last attempt, until a reload or the loader's end.
  co_await loaded;
  Event event;
  event.Success = true;
  // Always holds a value here: Loaded is only set by `store`, which Deliver calls with a sheet
  // that was read.
  event.*payload = std::move(*answer->Value);
  status->Loaded = true;
  engine::log::Info("Online config loaded: {}", url);
  _event_manager->Send(event);
}

// --- Map sheets ----------------------------------------------------------------

engine::Routine ConfigLoader::loadConfigsRoutine() {
  // With no maps in the settings nothing is requested, the wait below ends at once (0 >= 0) and
  // the event still reports success.
  const int count = static_cast<int>(_map_settings->Maps.size());
  // This start's answered-sheet counter; answers to its requests count here
  // even after a later start has replaced it.
  auto answered = std::make_shared<int>(0);
  ConfigLoader* self = this;
  for (int i = 0; i < count; ++i) {
    const std::string url = MapUrl(i + 1);
    // One failed map starts the whole set again, and each failed map uses up an attempt: three
    // failures in one start call loadConfigs three times.
    auto onError = [self, url](const std::string& error) {
      self->RequestFailed(url, error, self->_mapsStatus);
      self->loadConfigs();
    };
    auto response = [self, i, answered, onError](std::shared_ptr<const engine::HttpRequest> done) {
      const auto read = [i](std::string_view sheet) { return ReadMapConfig(sheet, MapSheetName(i)); };
      self->StartRoutine(ReadOffFrame<MapConfigData>(
          std::move(done), read, [self, i, answered, onError](SheetRead<MapConfigData> sheet) {
            const auto store = [&](std::optional<MapConfigData> map) {
              return self->StoreMapSheet(std::move(map), i, *answered);
            };
            Deliver(std::move(sheet), store, onError);
          }));
    };
    StartText(url, std::move(response), std::move(onError), _mapsStatus);
  }

  const int* pending = answered.get();
  // Each request of this start adds at most one, so reaching `count` means each of its maps has
  // been stored.
  engine::Wait::UntilAwaiter all = engine::Wait::Until([pending, count] { return *pending >= count; });
  co_await all;
  Events::ConfigsLoadedEvent event;
  event.Success = true;
  // The stored maps are shared by all starts, so a late answer to an earlier start may also have
  // written a slot.
  event.MapsConfigs = _maps_configs;
  _mapsStatus.Loaded = true;
  engine::log::Info("Online map configs loaded: {} sheets", count);
  _event_manager->Send(event);
}

// Reads and stores a map sheet at once on the calling thread. It starts no retry; false tells the
// caller that the index is negative or the text is not a map sheet.
bool ConfigLoader::ProcessingConfigMap(std::string_view text, int indexMap, int& answered) {
  if (indexMap < 0) return false;
  return StoreMapSheet(ReadMapConfig(text, MapSheetName(indexMap)), indexMap, answered);
}

// A refused sheet leaves the counter and the stored maps untouched. A repeated index overwrites
// its slot but is counted again.
bool ConfigLoader::StoreMapSheet(std::optional<MapConfigData> map, int indexMap, int& answered) {
  if (indexMap < 0 || !map) return false;
  ++answered;
  const auto index = static_cast<size_t>(indexMap);
  // Answers come in any order. If index 2 arrives first, both lists grow to 3 and slots 0 and 1
  // hold default maps marked unanswered.
  if (_maps_configs.size() <= index) {
    _maps_configs.resize(index + 1);
    _maps_answered.resize(index + 1, false);
  }
  _maps_configs[index] = std::move(*map);
  _maps_answered[index] = true;
  return true;
}

// --- State dump ------------------------------------------------------------------

nlohmann::ordered_json ConfigLoader::DumpState() const {
  nlohmann::ordered_json maps = StatusJson(MAP_SHEET, _curRecconeectTry, _mapsStatus);
  nlohmann::ordered_json slots = nlohmann::ordered_json::array();
  // Both lists are resized together in StoreMapSheet, so one index fits both. They reach only to
  // the highest map stored so far, which can be fewer than the settings name.
  for (size_t i = 0; i < _maps_configs.size(); ++i) {
    nlohmann::ordered_json slot;
    slot["Answered"] = static_cast<bool>(_maps_answered[i]);
    slot["Buildings"] = _maps_configs[i].UpradesConfigData.size();
    slots.push_back(std::move(slot));
  }
  maps["MapsConfigs"] = std::move(slots);

  nlohmann::ordered_json state;
  state["Maps"] = std::move(maps);
  state["WheelFortune"] = StatusJson("WheelFortune", _curWheelFortuneRecconeectTry, _wheelFortuneStatus);
  state["Slots"] = StatusJson("Slots", _curSlotRecconeectTry, _slotStatus);
  state["RateUs"] = StatusJson("RateUs", _curRateUsRecconeectTry, _rateUsStatus);
  state["Ad"] = StatusJson("Ad", _curAdRecconeectTry, _adStatus);
  return state;
}

}  // namespace Tavrix::Config
