#pragma once
// What the attack targets and the raid's dig spots share: a point on a rival
// village, hidden until armed, that takes the first tap after arming and
// hides two seconds later; the mini-game's end event hides every point that
// was not tapped. A subclass says what a tap does (`Collect`) and which end
// event it hides on.
//
// Scene wiring: a Button and an Image on the same node, `moneyParticle` set
// by the template.

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
class ParticleEmitter;
}  // namespace engine

namespace Tavrix::Raid {

class RewardPoint : public engine::Component, public IInjectable {
 public:
  // Seconds a tapped point stays before it hides.
  static constexpr float HIDE_DELAY = 2.0f;

  void Inject(Container& container) override;

  // Called by the point's button: the first tap after arming collects.
  void OnClick();

  bool Clicked() const { return _clicked; }

  engine::ParticleEmitter* moneyParticle = nullptr;

 protected:
  // `kind` names the point in log lines.
  explicit RewardPoint(const char* kind) : _kind(kind) {}

  void Awake() override;

  // Shows the point, ready for one tap.
  void Arm();
  // The tap's work and its effects; false when the point has nothing to do
  // and hides at once.
  virtual bool Collect() = 0;
  // Just before a tapped point hides.
  virtual void BeforeHide() {}
  // Subscribes HideUntapped to the mini-game's end event on `subs`.
  virtual void SubscribeEnd(Subscriptions& subs) = 0;
  void HideUntapped();

  // The tapped point's image goes and `coins` coins (if any) fly up.
  void StartTapEffects(int coins);

 private:
  const char* _kind;
  Subscriptions _subs;
  engine::Button* _button = nullptr;
  engine::Image* _image = nullptr;
  bool _clicked = false;

  engine::Routine HideLater();
};

}  // namespace Tavrix::Raid
