/*
 * Runs the raid from a saved target to its payout. Initialize takes or creates the target,
 * InitRaid resets the dig counters, and each ApplyRaidReward uses one dig and announces its result
 * through the event manager. The dig that brings the counter to 0 calls EndRaid, which replaces
 * the target before the next raid can start. Only the target is stored in the save record; the
 * counters live in memory.
 */
#include "raid/raid_manager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/rand_utils.h"
#include "core/saturating.h"
#include "core/save_manager.h"
#include "core/stored_range.h"
#include "economy/economy_manager.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "events/raid_events.h"
#include "events/sound_events.h"
#include "map/map_manager.h"
#include "raid/raid_save_data.h"
#include "raid/reward_by_map.h"

namespace Tavrix::Raid {

RaidManager::RaidManager() = default;
RaidManager::~RaidManager() = default;

void RaidManager::Inject(Container& container) {
  Inject(Services{container.Resolve<Settings>(), container.Resolve<EconomyManager>(), container.Resolve<EventManager>(),
                  container.Resolve<SaveManager>(), container.Resolve<MapManager>()});
  RegisterStateDump(container.Resolve<engine::StateDump>());
}

// Services holds references, so it cannot be assigned; emplace builds it anew instead.
void RaidManager::Inject(const Services& services) { _services.emplace(services); }

void RaidManager::RegisterStateDump(engine::StateDump& dump) {
  dump.Register("RaidManager", [this] { return DumpState(); });
}

// Needs Inject first, since it reads the save store and the settings through the collaborators.
void RaidManager::Initialize() {
  _raid_save_data = &_services->saveManager.Record<RaidSaveData>();
  if (_raid_save_data->CurrentTarget) {
    RaidTarget& target = *_raid_save_data->CurrentTarget;
    CutStored("RaidManager", "CurrentTarget.Name", target.Name, MAX_NAME_BYTES);
    // A target is worth at most the richest reward of the settings.
    const int32_t richest =
        _services->settings.RewardSoft.empty()
            ? 0
            : *std::max_element(_services->settings.RewardSoft.begin(), _services->settings.RewardSoft.end());
    // The outer max keeps the upper bound from falling below 0, so the range stays valid even with
    // negative rewards in the settings.
    ClampStored("RaidManager", "CurrentTarget.MaxReward", target.MaxReward, 0, std::max(0, richest));
  }
  if (!_raid_save_data->CurrentTarget) {
    _raid_save_data->CurrentTarget = CreateNewRaidTarget();
    if (_raid_save_data->CurrentTarget) _services->saveManager.ForceSave();
  }
}

std::optional<RaidTarget> RaidManager::CreateNewRaidTarget() const {
  if (_services->settings.FakeNames.empty() || _services->settings.RewardSoft.empty()) {
    engine::log::Warning("RaidManager: the raid settings have no names or no rewards; no target is made");
    return std::nullopt;
  }
  RaidTarget target;
  target.Name =
      _services->settings
          .FakeNames[static_cast<size_t>(RandUtils::Range(0, static_cast<int>(_services->settings.FakeNames.size())))];
  // The worth is fixed when the target is made, from the player's map at that moment; moving to
  // another map does not change a target already waiting.
  target.MaxReward =
      RewardByMap(_services->settings.RewardSoft, _services->mapManager.GetLevelMap(MapManager::PLAYER_ID));
  return target;
}

void RaidManager::InitRaid() {
  _reward_num = 0;
  _empty_finded = false;
  _try_count = _services->settings.TryCount;
  _services->eventManager.Send(Events::StartRaidEvent{});
}

// Coins are not credited here: the amount leaves through the event and the return value. An empty
// result means either the empty dig or a refused call.
std::optional<RaidManager::Reward> RaidManager::ApplyRaidReward() {
  if (_try_count <= 0) {
    // The raid has ended; its spots are hidden, so only a wrong caller gets here.
    engine::log::Error("RaidManager: a dig with no digs left is ignored");
    return std::nullopt;
  }
  // Counted before any event goes out, because RaidTrysCountHelper reads GetTryCount when it
  // handles RaidRewardAppliedEvent and must see this dig as used.
  _try_count -= 1;
  // Once the empty dig is found the roll is skipped, so the remaining digs reach the coin branch.
  if (!_empty_finded && RandUtils::Range(0, 100) < EMPTY_DIG_CHANCE) {
    Events::RaidRewardAppliedEvent applied;
    _services->eventManager.Send(applied);
    _empty_finded = true;
    if (_try_count <= 0) EndRaid();
    return std::nullopt;
  }

  const int32_t maxReward = GetCurrentTarget().MaxReward;
  int32_t base = 0;
  // The share depends on coin digs so far, not on digs used. With a maximum of 6000 and a
  // multiplier of 1, three coin digs pay 1000, 1000 and 4000; if one of three digs is empty, the
  // other two pay 1000 each. A fourth coin dig would pay 0.
  if (_reward_num <= 1) {
    base = maxReward / 6;
  } else if (_reward_num == 2) {
    base = (maxReward / 3) * 2;
  }
  Reward reward;
  // In 64 bits: a target read from the save may be worth anything.
  const int64_t coins = static_cast<int64_t>(base) * _services->economyManager.Multi();
  reward.RewardSoft = ClampToInt(coins);
  _services->eventManager.Send(Events::RaidRewardAppliedEvent{reward});
  // Raised before the sound name is built, so the first coin dig plays "Rage1".
  _reward_num += 1;
  Events::Game_PlaySound sound;
  sound.Name = "Rage" + std::to_string(_reward_num);
  _services->eventManager.Send(sound);
  if (_try_count <= 0) EndRaid();
  return reward;
}

void RaidManager::EndRaid() {
  // When no new target can be made the old one stays. The swap and save come before EndRaidEvent,
  // so a listener that asks for the current target gets the next one.
  if (auto next = CreateNewRaidTarget()) _raid_save_data->CurrentTarget = std::move(next);
  _services->saveManager.ForceSave();
  _services->eventManager.Send(Events::EndRaidEvent{});
}

int32_t RaidManager::GetTryCount() const { return _services->settings.TryCount - _try_count; }

const RaidTarget& RaidManager::GetCurrentTarget() const {
  // Static, so the returned reference stays valid when there is no target to refer to.
  static const RaidTarget none;
  if (_raid_save_data == nullptr || !_raid_save_data->CurrentTarget) return none;
  return *_raid_save_data->CurrentTarget;
}

nlohmann::ordered_json RaidManager::DumpState() const {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  const RaidTarget& target = GetCurrentTarget();
  state["Target"] = {{"Name", target.Name}, {"MaxReward", target.MaxReward}};
  state["DigsLeft"] = _try_count;
  state["CoinDigs"] = _reward_num;
  state["EmptyFound"] = _empty_finded;
  return state;
}

}  // namespace Tavrix::Raid
