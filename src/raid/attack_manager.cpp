/*
 * Turns a tap on a rival's building into a reward, a sound and the events that end the attack.
 * ApplyAttackReward asks MapManager for the rival's shields, picks one of the two reward lists by
 * the player's map index, and breaks the building only when there is no shield. Inject must come
 * first.
 */
#include "raid/attack_manager.h"

#include <string>

#include "core/container.h"
#include "core/event_manager.h"
#include "events/raid_events.h"
#include "events/sound_events.h"
#include "map/map_manager.h"
#include "raid/reward_by_map.h"

namespace Tavrix::Raid {

void AttackManager::Inject(Container& container) {
  Inject(container.Resolve<Settings>(), container.Resolve<EventManager>(), container.Resolve<MapManager>());
}

void AttackManager::Inject(Settings& settings, EventManager& eventManager, MapManager& mapManager) {
  _settings = &settings;
  _eventManager = &eventManager;
  _mapManager = &mapManager;
}

void AttackManager::InitAttack() { _eventManager->Send(Events::StartAttackEvent{}); }

AttackManager::Reward AttackManager::ApplyAttackReward(int32_t playerId, int buildNum) {
  const int32_t mapIndex = _mapManager->CurPlayerMapIndex();
  Events::Game_PlaySound sound;
  Reward reward;
  if (_mapManager->GetCountShields(playerId) != 0) {
    // The rival's shield holds: its building and the shield stay.
    reward = Reward(RewardByMap(_settings->BlockedRewardSoft, mapIndex), true);
    sound.Name = std::string("Rage1");
  } else {
    reward = Reward(RewardByMap(_settings->RewardSoft, mapIndex), false);
    _mapManager->AttackBuilding(buildNum, playerId);
    sound.Name = std::string("Rage3");
  }
  _eventManager->Send(sound);
  _eventManager->Send(Events::AttackRewardAppliedEvent{reward});
  // Must follow the reward event: RaidFinishPopup adds the reward to its sum there and credits
  // that sum on this event.
  _eventManager->Send(Events::EndAttackEvent{});
  return reward;
}

}  // namespace Tavrix::Raid
