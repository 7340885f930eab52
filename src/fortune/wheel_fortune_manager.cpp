/*
 * Runs the cooldown and prize draw of a free wheel spin, and tells listeners when the wheel's
 * state changes. Services come in through Inject, then Initialize binds the save record and
 * subscribes to the clock and config events. From there Tick compares the stored last spin plus
 * the cooldown with the trusted clock. A spin has two halves: TryUseFree draws a position, stamps
 * the time and credits the coins silently, and TryGetPrize later announces them. The prize table
 * lives in the shared config record, where an online sheet may overwrite its first positions.
 */
#include "fortune/wheel_fortune_manager.h"

#include <algorithm>
#include <stdexcept>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/rand_utils.h"
#include "core/save_manager.h"
#include "economy/economy_manager.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "events/config_events.h"
#include "events/time_events.h"
#include "fortune/wheel_fortune_config.h"
#include "fortune/wheel_fortune_save_data.h"
#include "time/time_manager.h"

namespace Tavrix::WheelFortune {

WheelFortuneManager::WheelFortuneManager() = default;
WheelFortuneManager::~WheelFortuneManager() = default;

void WheelFortuneManager::Inject(Container& container) {
  Inject(Services{container.Resolve<EventManager>(), container.Resolve<EconomyManager>(),
                  container.Resolve<SaveManager>(), container.Resolve<TimeUtils::TimeManager>(),
                  container.Resolve<WheelFortuneConfig>()});
  // Must follow the service setup above, because DumpState reads the config through _services
  // without checking it.
  RegisterStateDump(container.Resolve<engine::StateDump>());
}

void WheelFortuneManager::Inject(const Services& services) { _services.emplace(services); }

void WheelFortuneManager::RegisterStateDump(engine::StateDump& dump) {
  // The callback captures this, so it must not run once the manager is gone.
  dump.Register("WheelFortuneManager", [this] { return DumpState(); });
}

void WheelFortuneManager::Initialize() {
  if (!_services) throw std::logic_error("WheelFortuneManager: Initialize called before Inject");
  // A null _saveData marks the time before start-up; IsUsedFortune, Tick, TryUseFree and DumpState
  // test for it.
  _saveData = &_services->saveManager.Record<WheelFortuneSaveData>();
  CheckPrizes();
  if (_services->timeManager.IsTimeValidate()) MendFutureSpin();
  // True means the wheel's availability needs no further announcement, so Tick stays quiet. With
  // no valid clock yet it starts false, and OnDateTimeSetting settles it.
  _isRefreshUse = _services->timeManager.IsTimeValidate() && !IsUsedFortune();
  _services->eventManager.Subscribe<Events::DateTimeSettingEvent>(this, &WheelFortuneManager::OnDateTimeSetting);
  _services->eventManager.Subscribe<Events::WheelFortuneConfigsLoadedEvent>(
      this, &WheelFortuneManager::OnWheelFortuneConfigsLoaded);
}

void WheelFortuneManager::CheckPrizes() {
  FortunePrizes& prizes = _services->config.FortunePrizes;
  // Only reported here: a short table stays short unless a valid online sheet extends it.
  if (prizes.CountCoins.size() < ONLINE_POSITIONS) {
    engine::log::Error("WheelFortuneConfig: the wheel needs at least {0} positions, CountCoins has {1}",
                       ONLINE_POSITIONS, prizes.CountCoins.size());
  }
  if (prizes.Weights.size() != prizes.CountCoins.size()) {
    // A draw over more weights than positions could pick a position that
    // does not exist; fewer would never pick the last ones.
    engine::log::Error(
        "WheelFortuneConfig: {0} weights for {1} positions; missing weights count as 0, extra ones are dropped",
        prizes.Weights.size(), prizes.CountCoins.size());
    // With 8 positions, 6 weights gain two zeros, and 10 weights lose the last two.
    prizes.Weights.resize(prizes.CountCoins.size(), 0.0f);
  }
}

engine::DateTime WheelFortuneManager::CooldownEnd() const {
  return _saveData->DayLastSpin.AddSeconds(_services->config.TimeUpdate);
}

bool WheelFortuneManager::IsUsedFortune() const {
  if (_saveData == nullptr || !_services->timeManager.IsTimeValidate()) return false;
  // The end instant still counts as used. With the default 14400 seconds, a spin at 12:00:00 keeps
  // the wheel locked through 16:00:00 and frees it just after.
  return CooldownEnd() >= _services->timeManager.GetDateTime();
}

double WheelFortuneManager::CooldownLeft() const {
  if (!IsUsedFortune()) return 0;
  return CooldownEnd().SecondsSince(_services->timeManager.GetDateTime());
}

const std::vector<int32_t>& WheelFortuneManager::GetFortunePrizeCoins() const {
  return _services->config.FortunePrizes.CountCoins;
}

void WheelFortuneManager::MendFutureSpin() {
  const engine::DateTime now = _services->timeManager.GetDateTime();
  if (_saveData->DayLastSpin.InstantTicks() <= now.InstantTicks()) return;
  // A spin stored ahead of the trusted now (a damaged save, or a clock that
  // once ran ahead) would lock the wheel until then: the cooldown starts now.
  engine::log::Warning("WheelFortuneManager: the stored last spin {} lies ahead of now {}; the cooldown starts now",
                       _saveData->DayLastSpin.ToIsoString(), now.ToIsoString());
  // With the default cooldown, a spin stored at 20:00 when it is now 12:00 would lock the wheel
  // until midnight; moved to now, it locks until 16:00.
  _saveData->DayLastSpin = now;
  _services->saveManager.ForceSave();
}

void WheelFortuneManager::OnDateTimeSetting() {
  // Mending comes first because IsUsedFortune reads the stored spin time.
  MendFutureSpin();
  // If the wheel is free, the event below already says so, and the flag keeps Tick from sending it
  // again.
  _isRefreshUse = !IsUsedFortune();
  _services->eventManager.Send(Events::WheelFortuneUpdateEvent{});
}

void WheelFortuneManager::Tick() {
  if (_saveData == nullptr || !_services->timeManager.IsTimeValidate()) return;
  if (IsUsedFortune()) {
    _services->eventManager.Send(Events::WheelFortuneTimeUpdateEvent{static_cast<float>(CooldownLeft())});
  } else if (!_isRefreshUse) {
    // Set before sending: a listener that spins at once resets the flag to false, and setting it
    // afterwards would lose the announcement for the next cooldown.
    _isRefreshUse = true;
    _services->eventManager.Send(Events::WheelFortuneUpdateEvent{});
  }
}

// Returns the drawn position, or -1 when there is no spin. The position stays pending in
// _indexPrize until TryGetPrize, and a failed call also drops an earlier pending one.
int WheelFortuneManager::TryUseFree() {
  _indexPrize = -1;
  if (_saveData == nullptr) {
    engine::log::Error("WheelFortuneManager: spin asked before start-up; no spin");
    return -1;
  }
  if (IsUsedFortune()) return -1;
  const FortunePrizes& prizes = _services->config.FortunePrizes;
  if (prizes.CountCoins.empty()) {
    engine::log::Error("WheelFortuneManager: the wheel has no positions; no spin");
    return -1;
  }
  const int index = RandUtils::GetRandomIndexValueWithWeight(prizes.CountCoins, prizes.Weights);
  // Checked before anything is stored, so a bad draw neither starts the cooldown nor indexes
  // outside the table.
  if (index < 0 || index >= static_cast<int>(prizes.CountCoins.size())) {
    engine::log::Error("WheelFortuneManager: the draw gave position {0} of {1}; no spin", index,
                       prizes.CountCoins.size());
    return -1;
  }
  _indexPrize = index;
  _saveData->DayLastSpin = _services->timeManager.GetDateTime();
  // Rearms Tick to announce the wheel once this cooldown has run out.
  _isRefreshUse = false;
  // The spin and its prize reach the store in the same write.
  _services->economyManager.AddSoftMoneyUnannounced(prizes.CountCoins[static_cast<size_t>(index)]);
  return index;
}

void WheelFortuneManager::TryGetPrize() {
  if (_indexPrize < 0 || _indexPrize >= static_cast<int>(_services->config.FortunePrizes.CountCoins.size())) return;
  // Announced once: a second call (or a spin asked by a listener below) finds
  // no pending position. The coins were credited when the spin began.
  _indexPrize = -1;
  _services->eventManager.Send(Events::WheelFortuneUpdateEvent{});
  _services->economyManager.AnnounceSoftMoney();
}

void WheelFortuneManager::OnWheelFortuneConfigsLoaded(const Events::WheelFortuneConfigsLoadedEvent& loaded) {
  if (!loaded.Success) return;
  const auto& rows = loaded.WheelFortuneOnlineConfig.wheelFortuneOnlineDatas;
  // A short sheet is rejected whole, before the table is touched.
  if (rows.size() < ONLINE_POSITIONS) {
    engine::log::Error("Config have less 8 position!");
    return;
  }
  FortunePrizes& prizes = _services->config.FortunePrizes;
  // The table can grow here but not shrink, so a position drawn before the sheet arrived remains a
  // valid index.
  if (prizes.CountCoins.size() < ONLINE_POSITIONS) prizes.CountCoins.resize(ONLINE_POSITIONS, 0);
  if (prizes.Weights.size() < prizes.CountCoins.size()) prizes.Weights.resize(prizes.CountCoins.size(), 0.0f);
  for (size_t i = 0; i < ONLINE_POSITIONS; ++i) {
    // A negative prize cannot be paid once the spin is used up, and a
    // negative weight skews every draw: that position keeps its entry.
    if (rows[i].Count < 0 || rows[i].Weight < 0) {
      engine::log::Error(
          "WheelFortuneManager: online position {0} has a negative count or weight ({1}, {2}); the built-in entry "
          "stays",
          i, rows[i].Count, rows[i].Weight);
      // With the default table, a row 2 of count -5 and weight 22 leaves position 2 at 7500 coins,
      // while the other rows still apply.
      continue;
    }
    prizes.CountCoins[i] = rows[i].Count;
    prizes.Weights[i] = rows[i].Weight;
  }
  engine::log::Info("WheelFortuneManager: online prizes applied to the first {0} positions", ONLINE_POSITIONS);
}

// Usable between Inject and Initialize: the wheel then reads as unused, with no cooldown left and
// an empty last spin.
nlohmann::ordered_json WheelFortuneManager::DumpState() const {
  nlohmann::ordered_json state;
  state["IsUsedFortune"] = IsUsedFortune();
  state["CooldownLeft"] = CooldownLeft();
  state["DayLastSpin"] = _saveData != nullptr ? _saveData->DayLastSpin.ToIsoString() : std::string();
  state["TimeUpdate"] = _services->config.TimeUpdate;
  state["CountCoins"] = _services->config.FortunePrizes.CountCoins;
  state["Weights"] = _services->config.FortunePrizes.Weights;
  state["IndexPrize"] = _indexPrize;
  return state;
}

}  // namespace Tavrix::WheelFortune
