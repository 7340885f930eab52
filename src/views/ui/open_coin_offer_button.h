#pragma once
// The coin-offer button: shown exactly while a rewarded ad is ready and the
// player can afford no upgrade of the current map (so hidden during the
// tutorial, when no rewarded ad counts as ready). A press asks for the coin
// popup (OpenCoinRewardedAdPopUpEvent) and re-evaluates. Before its first
// frame it takes the Button of its node, subscribes and evaluates; every
// SoftMoneyUpdateEvent, RewardLoadedEvent and StarsUpdateEvent re-evaluates,
// also while the button is hidden. Its node must start active.

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
}  // namespace engine

namespace Tavrix {
class EconomyManager;
class EventManager;
class MapManager;
namespace Ad {
class AdManager;
}
}  // namespace Tavrix

namespace Tavrix::UI {

class OpenCoinOfferButton final : public engine::Component, public IInjectable {
 public:
  void Inject(Container& container) override;

  bool IsShown() const;
  // Shows or hides the button by the rule above.
  void Refresh();

 protected:
  void Start() override;

 private:
  void OnPress();

  EventManager* _eventManager = nullptr;
  MapManager* _mapManager = nullptr;
  EconomyManager* _economyManager = nullptr;
  Ad::AdManager* _adManager = nullptr;
  Subscriptions _subs;
};

}  // namespace Tavrix::UI
