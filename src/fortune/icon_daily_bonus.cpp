#include "fortune/icon_daily_bonus.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "core/events/time_events.h"
#include "engine/scene/node.h"
#include "fortune/wheel_fortune_manager.h"
#include "time/time_manager.h"

namespace Tavrix::WheelFortune {

void IconDailyBonus::Inject(Container& container) {
  _eventManager = &container.Resolve<EventManager>();
  _wheelFortuneManager = &container.Resolve<WheelFortuneManager>();
  _timeManager = &container.Resolve<TimeUtils::TimeManager>();
}

void IconDailyBonus::OnInject() {
  // Called by the injector and by the scene: subscribe once.
  if (_subscribed) return;
  _eventManager->Subscribe<Events::WheelFortuneUpdateEvent>(this, &IconDailyBonus::Refresh);
  _subscribed = true;
}

// After the managers have started: the first look at the wheel.
void IconDailyBonus::Start() { Refresh(); }

// A badge hidden before it ever woke gets no destroy hook: the destructor
// unsubscribes too.
IconDailyBonus::~IconDailyBonus() { OnDestroy(); }

void IconDailyBonus::OnDestroy() {
  if (_subscribed) _eventManager->Unsubscribe<Events::WheelFortuneUpdateEvent>(this, &IconDailyBonus::Refresh);
  _subscribed = false;
}

// An invalid clock makes IsUsedFortune return false, so the clock must be tested as well.
void IconDailyBonus::Refresh() {
  GetNode().SetActive(_timeManager->IsTimeValidate() && !_wheelFortuneManager->IsUsedFortune());
}

}  // namespace Tavrix::WheelFortune
