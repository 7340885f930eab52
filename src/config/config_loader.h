#pragma once
// Fetches the online balance sheets at start-up and announces each kind with
// its own event: the map sheets ("Map_1", "Map_2", ... one per map of the map
// settings), "WheelFortune", "Slots", "RateUs" and "Ad". Nobody waits for
// them: consumers keep their built-in values until an event with Success true
// arrives.
//
// Every kind has five starts per run. A start of a one-sheet kind asks for
// its sheet and sends the event once the answer has been read; a map start
// asks for every map sheet and sends ConfigsLoadedEvent once all of them have
// answered. A failed request (network error, timeout, HTTP error status, or a
// text that is not that sheet) is logged as "error request [url, error]" and
// calls the kind's start again at once; the sixth call and every call after it
// send the event with Success false and log the kind's give-up text.
//
// A new start does not cancel the requests of the one before: their answers
// still fill the maps list (an abandoned map start counts them but sends
// nothing), and their failures still call the start again.
//
// Collaborators from the container: EventManager and MapManagerSettings
// (required), engine::HttpClient (polled by the app once a frame) and
// SheetsConfig (the addresses, from the app's configuration), and
// engine::StateDump (optional). Without an HTTP client or a SheetsConfig
// nothing is fetched: Initialize sends every kind's event with Success false
// at once. Reload starts the five loads again for designers who changed a
// sheet while the game runs.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/map_config_data.h"
#include "config/sheets_config.h"
#include "engine/time/routine.h"

namespace engine {
class HttpClient;
class HttpRequest;
class StateDump;
}  // namespace engine

namespace Tavrix {
class Container;
class EventManager;
struct MapManagerSettings;
}  // namespace Tavrix

namespace Tavrix::Config {

class ConfigLoader {
 public:
  static constexpr int MAX_RECCONNECT_TRY = 5;
  // Seconds a sheet request may take before it counts as failed.
  static constexpr double REQUEST_TIMEOUT = 3.0;

  // Sheet addresses; MapsUrl holds "{0}" where the map number (from 1) goes.
  std::string MapsUrl;
  std::string WheelFortuneUrl;
  std::string SlotUrl;
  std::string RateUsUrl;
  std::string AdUrl;

  // What the state dump shows of one kind of sheet.
  struct SheetStatus {
    int Requests = 0;       // requests sent, by every start
    int Errors = 0;         // requests that failed or answered an unreadable text
    bool Loaded = false;    // an event with Success true went out
    int FailureEvents = 0;  // events with Success false that went out
  };

  ConfigLoader();
  ~ConfigLoader();
  ConfigLoader(const ConfigLoader&) = delete;
  ConfigLoader& operator=(const ConfigLoader&) = delete;

  void Inject(Container& container);
  // The same wiring without a container. With `http` null nothing is
  // fetched.
  void Inject(EventManager& eventManager, const MapManagerSettings& mapSettings, engine::Scheduler& scheduler,
              engine::HttpClient* http, const SheetsConfig& sheets);
  void RegisterStateDump(engine::StateDump& dump);

  // Start-up hook: starts the five loads, in this order, without waiting:
  // maps, wheel of fortune, slots, rate-us, ad.
  void Initialize();

  // Fetches every sheet again, as at start-up (F5 in a window, the script
  // command `reload-sheets`): each kind gets five new starts, its event goes
  // out again and its consumers apply it; a sheet that fails sends Success
  // false, so the values in force stay. Without an online sheet source it
  // only logs that there is nothing to fetch.
  void Reload();

  // The start operations of the five kinds.
  void loadConfigs();
  void LoadWheelFortuneConfigs();
  void LoadSlotConfigs();
  void LoadRateUsConfigs();
  void LoadAdConfigs();

  // Gets a request that answered: its body may still be compressed
  // (HttpRequest::DecodedBody() inflates it, meant to run off the frame
  // thread).
  using AnswerHandler = std::function<void(std::shared_ptr<const engine::HttpRequest>)>;

  // A routine that fetches one text with a timeout of REQUEST_TIMEOUT: on a
  // network error or HTTP error status `onError` gets the error text,
  // otherwise `response` gets the answered request. The result is never
  // delivered in the frame in which the request was made. Either callback
  // may be empty.
  engine::Routine LoadTextFromServer(std::string url, AnswerHandler response,
                                     std::function<void(const std::string&)> onError);

  // Reads one map sheet's text into slot `indexMap` of the maps list (which
  // grows with empty slots as needed) and counts the answer in `answered`.
  // False, changing nothing, when the text is not a map sheet.
  bool ProcessingConfigMap(std::string_view text, int indexMap, int& answered);
  // The second half of ProcessingConfigMap: stores a map sheet already read.
  bool StoreMapSheet(std::optional<MapConfigData> map, int indexMap, int& answered);

  // The address of the map sheet of map number `mapNumber` (from 1).
  std::string MapUrl(int mapNumber) const;

  // The map sheets' results so far; index = map index, unanswered slots empty.
  const std::vector<MapConfigData>& MapsConfigs() const { return _maps_configs; }
  // Starts used so far, per kind.
  int MapsStarts() const { return _curRecconeectTry; }
  int WheelFortuneStarts() const { return _curWheelFortuneRecconeectTry; }
  int SlotStarts() const { return _curSlotRecconeectTry; }
  int RateUsStarts() const { return _curRateUsRecconeectTry; }
  int AdStarts() const { return _curAdRecconeectTry; }

  nlohmann::ordered_json DumpState() const;

 private:
  template <typename Event>
  bool GiveUp(int& counter, SheetStatus& status, std::string_view text);
  engine::RoutineHandle StartRoutine(engine::Routine routine);
  void StartText(std::string url, AnswerHandler response,
                 std::function<void(const std::string&)> onError, SheetStatus& status);
  void RequestFailed(const std::string& url, const std::string& error, SheetStatus& status);
  void SetAddresses(const SheetsConfig& sheets);

  engine::Routine loadConfigsRoutine();
  template <typename Event, typename Holder>
  engine::Routine OneSheetRoutine(std::string url, std::optional<Holder> (*read)(std::string_view),
                                  Holder Event::*payload, void (ConfigLoader::*restart)(), SheetStatus* status);

  EventManager* _event_manager = nullptr;
  const MapManagerSettings* _map_settings = nullptr;
  engine::HttpClient* _http = nullptr;
  std::unique_ptr<engine::RoutineOwner> _routines;
  bool _fetch = false;  // an HTTP client and the sheet addresses are there

  std::vector<MapConfigData> _maps_configs;
  std::vector<bool> _maps_answered;  // for the state dump: which slots an answer filled

  int _curRecconeectTry = 0;
  int _curWheelFortuneRecconeectTry = 0;
  int _curSlotRecconeectTry = 0;
  int _curRateUsRecconeectTry = 0;
  int _curAdRecconeectTry = 0;

  engine::RoutineHandle _mapsRoutine;
  engine::RoutineHandle _wheelFortuneRoutine;
  engine::RoutineHandle _slotRoutine;
  engine::RoutineHandle _rateUsRoutine;
  engine::RoutineHandle _adRoutine;

  SheetStatus _mapsStatus;
  SheetStatus _wheelFortuneStatus;
  SheetStatus _slotStatus;
  SheetStatus _rateUsStatus;
  SheetStatus _adStatus;
};

}  // namespace Tavrix::Config
