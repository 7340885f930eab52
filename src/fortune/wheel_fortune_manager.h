#pragma once
// The wheel of fortune's rules: one free spin per cooldown on the trusted
// clock, a position drawn by weight, and the online sheet's override of the
// first eight positions. A spin's coins are paid and saved together with the
// spin itself when the wheel starts (one write: a game stopped mid-turn keeps
// both, and a restart draws no second time); they are announced
// (SoftMoneyUpdateEvent) when the wheel has stopped.
//
// Announces WheelFortuneTimeUpdateEvent (seconds left) every frame while the
// cooldown runs, and WheelFortuneUpdateEvent when the clock becomes valid,
// once when a cooldown ends, and when a prize is paid. While the trusted
// clock is not valid the wheel counts as available and the frame step is
// silent.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/time/date_time.h"

namespace engine {
class StateDump;
}  // namespace engine

namespace Tavrix {
class Container;
class EconomyManager;
class EventManager;
class SaveManager;
namespace Events {
struct WheelFortuneConfigsLoadedEvent;
}  // namespace Events
namespace TimeUtils {
class TimeManager;
}  // namespace TimeUtils
}  // namespace Tavrix

namespace Tavrix::WheelFortune {

class WheelFortuneSaveData;
struct WheelFortuneConfig;

class WheelFortuneManager {
 public:
  // Positions the online sheet must supply; it overwrites this many.
  static constexpr size_t ONLINE_POSITIONS = 8;

  // Collaborators; all must outlive the manager.
  struct Services {
    EventManager& eventManager;
    EconomyManager& economyManager;
    SaveManager& saveManager;
    TimeUtils::TimeManager& timeManager;
    WheelFortuneConfig& config;
  };

  WheelFortuneManager();
  ~WheelFortuneManager();
  WheelFortuneManager(const WheelFortuneManager&) = delete;
  WheelFortuneManager& operator=(const WheelFortuneManager&) = delete;

  // From the composition root: the bus, the wallet, the save store, the
  // trusted clock and WheelFortuneConfig must be bound. Registers
  // "WheelFortuneManager" with the bound engine::StateDump, if any.
  void Inject(Container& container);
  void Inject(const Services& services);
  void RegisterStateDump(engine::StateDump& dump);

  // Start-up hook: takes the save record, checks the prize table, subscribes
  // to DateTimeSettingEvent and WheelFortuneConfigsLoadedEvent.
  void Initialize();
  // Per-frame hook: the countdown, and the announcement of a cooldown's end.
  void Tick();

  // True while the cooldown runs: the clock is valid and the last spin plus
  // TimeUpdate seconds is at or after the trusted time.
  bool IsUsedFortune() const;
  // Seconds of cooldown left; 0 when the wheel is free.
  double CooldownLeft() const;
  // The coins of every position, in wheel order.
  const std::vector<int32_t>& GetFortunePrizeCoins() const;

  // Starts a spin: draws a position by weight, records the spin on the
  // trusted clock and credits its coins, saved in one write. Returns the
  // position, or -1 while the cooldown runs.
  int TryUseFree();
  // The wheel has stopped: announces the spin's coins, once; nothing without
  // a spin in progress.
  void TryGetPrize();

  // Cooldown, last spin and prizes in force, for state dumps.
  nlohmann::ordered_json DumpState() const;

 private:
  // A stored last spin ahead of the trusted now becomes now, with a line.
  void MendFutureSpin();
  void OnDateTimeSetting();
  void OnWheelFortuneConfigsLoaded(const Events::WheelFortuneConfigsLoadedEvent& loaded);
  // The trusted time at which the cooldown of the last spin ends.
  engine::DateTime CooldownEnd() const;
  // Makes the table usable: as many weights as positions.
  void CheckPrizes();

  // The collaborators; set by Inject.
  std::optional<Services> _services;

  WheelFortuneSaveData* _saveData = nullptr;
  // Used only when the save store has no WheelFortuneSaveData (a wiring
  // fault), so that the wheel still works for the run.
  // The position won by the spin in progress (paid, not yet announced), -1
  // when none.
  int _indexPrize = -1;
  // The announcement that the wheel is free again has gone out for the
  // current free period.
  bool _isRefreshUse = false;
};

}  // namespace Tavrix::WheelFortune
