#pragma once
// The badge that tells the player a free wheel spin is waiting: its node is
// shown exactly while the wheel is available (the trusted clock valid and no
// cooldown running), refreshed on every WheelFortuneUpdateEvent (also sent
// when the clock becomes valid). It subscribes right after injection, so a
// badge that starts hidden still comes back.

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/scene/component.h"

namespace Tavrix {
namespace TimeUtils {
class TimeManager;
}  // namespace TimeUtils
}  // namespace Tavrix

namespace Tavrix::WheelFortune {

class WheelFortuneManager;

class IconDailyBonus : public engine::Component, public IInjectable {
 public:
  void Inject(Container& container) override;
  void OnInject() override;
  void Refresh();

 protected:
  void Start() override;

 private:
  WheelFortuneManager* _wheelFortuneManager = nullptr;
  TimeUtils::TimeManager* _timeManager = nullptr;
  Subscriptions _subs;
};

}  // namespace Tavrix::WheelFortune
