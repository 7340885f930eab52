#pragma once
// The target over one building of a rival village in an attack. Hidden until
// InitReward arms it; the first tap calls the handler (the attack manager's
// ApplyAttackReward) once, plays the coin burst and hides the target after
// two seconds; a blocked attack also grows the shield bubble over the
// building. EndAttackEvent hides every target that was not tapped.
//
// Scene wiring: a Button and an Image on the same node, `shieldObj` and
// `moneyParticle` set by the template.

#include <cstdint>
#include <functional>

#include "engine/anim/sequence.h"
#include "raid/attack_reward.h"
#include "views/map/reward_point.h"

namespace engine {
class Node;
}

namespace Tavrix::Raid {

class AttackRewardPoint : public RewardPoint {
 public:
  using Handler = std::function<AttackReward(int32_t playerId, int buildNum)>;

  // The shield bubble grows from this scale to full size in SHIELD_GROW_TIME.
  static constexpr float SHIELD_START_SCALE = 0.2f;
  static constexpr float SHIELD_GROW_TIME = 1.0f;

  AttackRewardPoint() : RewardPoint("AttackRewardPoint") {}

  // Arms the target for building `buildNum` of village `playerId`.
  void InitReward(Handler onClick, int32_t playerId, int buildNum);

  engine::Node* shieldObj = nullptr;

 protected:
  void OnDisable() override;
  bool Collect() override;
  void SubscribeEnd(Subscriptions& subs) override;

 private:
  Handler _on_click;
  int32_t _player_id = 0;
  int _build_num = 0;
  engine::SequencePtr _shield_seq;
};

}  // namespace Tavrix::Raid
