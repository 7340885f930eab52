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

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/anim/sequence.h"
#include "engine/scene/component.h"
#include "raid/attack_reward.h"

namespace engine {
class Button;
class Image;
class Node;
class ParticleEmitter;
}  // namespace engine

namespace Tavrix {
class EventManager;
}

namespace Tavrix::Raid {

class AttackRewardPoint : public engine::Component, public IInjectable {
 public:
  using Handler = std::function<AttackReward(int32_t playerId, int buildNum)>;

  // Seconds a tapped target stays before it hides.
  static constexpr float HIDE_DELAY = 2.0f;
  // The shield bubble grows from this scale to full size in SHIELD_GROW_TIME.
  static constexpr float SHIELD_START_SCALE = 0.2f;
  static constexpr float SHIELD_GROW_TIME = 1.0f;

  void Inject(Container& container) override;

  // Arms the target for building `buildNum` of village `playerId`.
  void InitReward(Handler onClick, int32_t playerId, int buildNum);
  // Called by the target's button.
  void OnClick();

  bool Clicked() const { return _clicked; }

  engine::Node* shieldObj = nullptr;
  engine::ParticleEmitter* moneyParticle = nullptr;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void OnEndAttack();
  engine::Routine RewardRoutine();
  engine::Routine BlockedRoutine();
  void StartTapEffects();

  Subscriptions _subs;
  engine::Button* _button = nullptr;
  engine::Image* _image = nullptr;
  Handler _on_click;
  bool _clicked = false;
  int32_t _player_id = 0;
  int _build_num = 0;
  engine::SequencePtr _shield_seq;
};

}  // namespace Tavrix::Raid
