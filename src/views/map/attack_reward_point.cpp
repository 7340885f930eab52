#include "views/map/attack_reward_point.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "core/tween_helper.h"
#include "engine/anim/node_tweens.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_emitter.h"
#include "events/raid_events.h"

namespace Tavrix::Raid {
namespace {
// Coins thrown up by a tap.
constexpr int MONEY_BURST = 24;
}  // namespace

void AttackRewardPoint::Inject(Container& container) { _subs.Bind(container.Resolve<EventManager>()); }

void AttackRewardPoint::Awake() {
  _button = GetComponent<engine::Button>();
  _image = GetComponent<engine::Image>();
  if (_button != nullptr) {
    _button->AddListener([this] { OnClick(); });
  } else {
    engine::log::Error("AttackRewardPoint: no Button on {}", GetNode().Path());
  }
  _subs.Subscribe<Events::EndAttackEvent>(this, &AttackRewardPoint::OnEndAttack);
}

void AttackRewardPoint::OnDisable() { TweenHelper::ResetSequence(_shield_seq); }

void AttackRewardPoint::InitReward(Handler onClick, int32_t playerId, int buildNum) {
  _clicked = false;
  _on_click = std::move(onClick);
  _player_id = playerId;
  _build_num = buildNum;
  GetNode().SetActive(true);
  if (shieldObj != nullptr) shieldObj->SetActive(false);
  if (_image != nullptr) _image->SetEnabled(true);
}

void AttackRewardPoint::OnClick() {
  if (_clicked) return;
  _clicked = true;
  if (!_on_click) {
    // Shown without being armed: there is nothing to call.
    engine::log::Warning("AttackRewardPoint: tapped on {} without a handler", GetNode().Path());
    GetNode().SetActive(false);
    return;
  }
  const AttackReward reward = _on_click(_player_id, _build_num);
  StartRoutine(reward.Blocked ? BlockedRoutine() : RewardRoutine());
}

void AttackRewardPoint::StartTapEffects() {
  if (_image != nullptr) _image->SetEnabled(false);
  if (moneyParticle != nullptr) moneyParticle->Burst(MONEY_BURST);
}

engine::Routine AttackRewardPoint::RewardRoutine() {
  StartTapEffects();
  co_await engine::Wait::Seconds(HIDE_DELAY);
  GetNode().SetActive(false);
}

engine::Routine AttackRewardPoint::BlockedRoutine() {
  StartTapEffects();
  if (shieldObj != nullptr) {
    shieldObj->SetActive(true);
    shieldObj->SetLocalScale({SHIELD_START_SCALE, SHIELD_START_SCALE});
    _shield_seq = TweenHelper::ReplaceSequence(_shield_seq);
    _shield_seq->Append(engine::tween::ScaleTo(*shieldObj, 1.0f, SHIELD_GROW_TIME));
  }
  co_await engine::Wait::Seconds(HIDE_DELAY);
  // The routine stops with the component, so the node still exists here.
  GetNode().SetActive(false);
}

void AttackRewardPoint::OnEndAttack() {
  if (!_clicked) GetNode().SetActive(false);
}

}  // namespace Tavrix::Raid
