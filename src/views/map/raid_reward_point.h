#pragma once
// A dig spot on the ground of a rival village in a raid. Hidden until
// InitReward arms it; the first tap calls the handler (the raid manager's
// ApplyRaidReward) once: coins play the coin burst, an empty dig shows the
// empty hole; either way the spot hides two seconds later. EndRaidEvent
// hides every spot that was not dug.
//
// Scene wiring: a Button and an Image on the same node, `noCoinObj` and
// `moneyParticle` set by the template.

#include <functional>
#include <optional>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/scene/component.h"
#include "raid/raid_reward.h"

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

class RaidRewardPoint : public engine::Component, public IInjectable {
 public:
  using Handler = std::function<std::optional<RaidReward>()>;

  // Seconds a dug spot stays before it hides.
  static constexpr float HIDE_DELAY = 2.0f;

  void Inject(Container& container) override;

  void InitReward(Handler onClick);
  // Called by the spot's button.
  void OnClick();

  bool Clicked() const { return _clicked; }

  engine::Node* noCoinObj = nullptr;
  engine::ParticleEmitter* moneyParticle = nullptr;

 protected:
  void Awake() override;

 private:
  void OnEndRaid();
  engine::Routine RewardCorotine();
  engine::Routine NoCoinCorotine();

  Subscriptions _subs;
  engine::Button* _button = nullptr;
  engine::Image* _image = nullptr;
  Handler _on_click;
  bool _clicked = false;
};

}  // namespace Tavrix::Raid
