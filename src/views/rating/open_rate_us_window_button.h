#pragma once
// The menu's rate-us button: shown exactly while the player has not
// accepted (RateUsManager::IsRateUsHide), re-applied on every
// RateUsDecisionEvent. A click asks for the prompt (RateUsOpenEvent; no
// upgrade count or cooldown applies on this path), then plays "ClickButton".
// Its node must start active; it keeps listening while hidden.

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/scene/component.h"

namespace Tavrix {
class EventManager;
}  // namespace Tavrix

namespace Tavrix::RateUs {

class RateUsManager;

class OpenRateUsWindowButton final : public engine::Component, public IInjectable {
 public:
  void Inject(Container& container) override;

  bool IsShown() const;

 protected:
  void Start() override;

 private:
  void Refresh();
  void OnClick();

  EventManager* _eventManager = nullptr;
  RateUsManager* _rateUsManager = nullptr;
  Subscriptions _subs;
};

}  // namespace Tavrix::RateUs
