#pragma once
// The badge that tells the player a free wheel spin is waiting: its node is
// shown exactly while the wheel is available, refreshed on every
// WheelFortuneUpdateEvent.

#include "core/injectable.h"
#include "engine/scene/component.h"

namespace Tavrix {
class EventManager;
}  // namespace Tavrix

namespace Tavrix::WheelFortune {

class WheelFortuneManager;

class IconDailyBonus : public engine::Component, public IInjectable {
 public:
  void Inject(Container& container) override;
  void Refresh();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  EventManager* _eventManager = nullptr;
  WheelFortuneManager* _wheelFortuneManager = nullptr;
  bool _subscribed = false;
};

}  // namespace Tavrix::WheelFortune
