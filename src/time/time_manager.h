#pragma once
// The trusted clock: one current UTC date-time for the whole game that the
// player cannot move with the device clock.
//
// Initialize asks a chain of sources in order until one answers: each online
// time service of Configs::UrlTimeServer, then the boot-clock source (the
// last online time extrapolated with the time since boot), and as a last
// resort the device clock. The first answer makes the clock valid, sends
// Events::DateTimeSettingEvent (once per run) and starts a routine that
// moves the clock on by every frame's unscaled duration, in exact 100 ns
// ticks with the part below a tick carried to the next frame, so the clock
// does not drift with the frame rate. An online answer
// also stores a new anchor for the boot-clock source and saves at once.
//
// Until then GetDateTime gives the device's UTC time taken at start-up,
// frozen; callers check IsTimeValidate first.

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/time/date_time.h"
#include "engine/time/routine.h"
#include "engine/time/tick_accumulator.h"
#include "time/base_get_date_time.h"
#include "time/date_time_save_data.h"
#include "time/time_system_unasleep.h"

namespace engine {
class HttpClient;
class IClock;
class StateDump;
}  // namespace engine

namespace Tavrix {
class Container;
class EventManager;
class SaveManager;
}  // namespace Tavrix

namespace Tavrix::TimeUtils {

class TimeManager {
 public:
  using TimeUnasleepFactory = std::function<std::unique_ptr<TimeSystemUnasleep::ITimeSystemUnasleep>()>;

  // Collaborators; all must outlive the manager.
  struct Services {
    EventManager& eventManager;
    SaveManager& saveManager;
    const engine::IClock& clock;
    engine::HttpClient& http;
    engine::Scheduler& scheduler;
    // The boot counter reader of the boot-clock source; empty gives the
    // platform's (MakePlatformTimeSystemUnasleep over `clock`).
    TimeUnasleepFactory makeTimeUnasleep = {};
  };

  TimeManager();
  ~TimeManager();
  TimeManager(const TimeManager&) = delete;
  TimeManager& operator=(const TimeManager&) = delete;

  // From the composition root: EventManager, SaveManager and the engine's
  // HttpClient must be bound (ContainerException otherwise); the device clock
  // is the bound engine::IClock, or the system clock when none is. Registers
  // "TimeManager" with the bound engine::StateDump, if any.
  void Inject(Container& container);
  void Inject(const Services& services);
  void RegisterStateDump(engine::StateDump& dump);
  // Start-up hook, once, after the save store has loaded. Throws
  // std::logic_error when called before Inject.
  void Initialize();

  // The clock, UTC.
  const engine::DateTime& GetDateTime() const { return _dateTime; }
  // Midnight (UTC) of the clock's day.
  engine::DateTime GetDate() const { return _dateTime.Date(); }
  bool IsTimeValidate() const { return _isTimeValidate; }
  bool IsTimeOnline() const { return _isTimeOnline; }

  // {"IsTimeValidate", "IsTimeOnline", "DateTime"} for state dumps.
  nlohmann::ordered_json DumpState() const;

  // The chain, in asking order, and the index of the source asked last.
  const std::vector<std::unique_ptr<BaseGetDateTime>>& Sources() const { return _getDateTimes; }
  int IndexActive() const { return _indexActive; }

 private:
  void BuildChain();
  void LoadAnchors();
  void OnSuccessGetTime();
  void OnFailGetTime();
  void UseLocalTime();
  void PostInit();
  void SaveData();
  static engine::Routine UpdateTime(TimeManager* self);

  // The collaborators; set by Inject.
  std::optional<Services> _services;

  DateTimeSaveData* _saveData = nullptr;
  std::vector<std::unique_ptr<BaseGetDateTime>> _getDateTimes;
  int _indexActive = 0;
  engine::DateTime _dateTime;
  // Frame durations as whole ticks for the running clock.
  engine::TickAccumulator _frameTicks;
  bool _isTimeValidate = false;
  bool _isTimeOnline = false;
  bool _initialized = false;
  engine::RoutineHandle _updateTime;
  // Declared last: stops the running clock before anything it reads goes.
  std::unique_ptr<engine::RoutineOwner> _routines;
};

}  // namespace Tavrix::TimeUtils
