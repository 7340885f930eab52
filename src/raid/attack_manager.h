#pragma once
// The attack rules: one tap on a rival's building pays coins by the player's
// own map index; a rival holding a shield blocks it (a smaller amount, the
// building untouched, the shield kept), otherwise the building is broken.
// The first tap ends the attack.

#include <cstdint>

#include "raid/attack_manager_settings.h"
#include "raid/attack_reward.h"

namespace Tavrix {
class Container;
class EventManager;
class MapManager;
}  // namespace Tavrix

namespace Tavrix::Raid {

class AttackManager {
 public:
  using Settings = AttackManagerSettings;
  using Reward = AttackReward;

  void Inject(Container& container);
  void Inject(Settings& settings, EventManager& eventManager, MapManager& mapManager);

  // Sends StartAttackEvent.
  void InitAttack();
  // Resolves a tap on building `buildNum` of rival village `playerId`; sends
  // the sound, AttackRewardAppliedEvent and EndAttackEvent, in that order.
  Reward ApplyAttackReward(int32_t playerId, int buildNum);

 private:
  Settings* _settings = nullptr;
  EventManager* _eventManager = nullptr;
  MapManager* _mapManager = nullptr;
};

}  // namespace Tavrix::Raid
