/*
 * Runs the raid target's tap: InitReward stores the handler and its arguments and arms the base
 * class, and Collect calls the handler, starts the coin effects and, on a block, the shield tween.
 */
#include "views/map/attack_reward_point.h"

#include "core/tween_helper.h"
#include "engine/anim/node_tweens.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "events/raid_events.h"

namespace Tavrix::Raid {
namespace {
// Coins thrown up by a tap.
constexpr int MONEY_BURST = 24;
}  // namespace

void AttackRewardPoint::SubscribeEnd(Subscriptions& subs) {
  subs.Subscribe<Events::EndAttackEvent>(this, &AttackRewardPoint::HideUntapped);
}

void AttackRewardPoint::OnDisable() { TweenHelper::ResetSequence(_shield_seq); }

void AttackRewardPoint::InitReward(Handler onClick, int32_t playerId, int buildNum) {
  _on_click = std::move(onClick);
  _player_id = playerId;
  _build_num = buildNum;
  Arm();
  // A bubble left from an earlier blocked attack must not show on a freshly armed target.
  if (shieldObj != nullptr) shieldObj->SetActive(false);
}

bool AttackRewardPoint::Collect() {
  if (!_on_click) {
    // Shown without being armed: there is nothing to call.
    engine::log::Warning("AttackRewardPoint: tapped on {} without a handler", GetNode().Path());
    return false;
  }
  // The handler runs first because its result decides whether the shield appears.
  const AttackReward reward = _on_click(_player_id, _build_num);
  StartTapEffects(MONEY_BURST);
  if (reward.Blocked && shieldObj != nullptr) {
    shieldObj->SetActive(true);
    // Set before the tween, which grows from the node's current scale.
    shieldObj->SetLocalScale({SHIELD_START_SCALE, SHIELD_START_SCALE});
    _shield_seq = TweenHelper::ReplaceSequence(_shield_seq);
    _shield_seq->Append(engine::tween::ScaleTo(*shieldObj, 1.0f, SHIELD_GROW_TIME));
  }
  return true;
}

}  // namespace Tavrix::Raid
