/*
 * Shows or hides the badge's node from the clock and the wheel's state, once at start and again on
 * each wheel update. Injection binds the subscriptions first, as OnInject subscribes through them.
 */
#include "views/fortune/icon_daily_bonus.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "engine/scene/node.h"
#include "events/time_events.h"
#include "fortune/wheel_fortune_manager.h"
#include "time/time_manager.h"

namespace Tavrix::WheelFortune {

void IconDailyBonus::Inject(Container& container) {
  _subs.Bind(container.Resolve<EventManager>());
  _wheelFortuneManager = &container.Resolve<WheelFortuneManager>();
  _timeManager = &container.Resolve<TimeUtils::TimeManager>();
}

void IconDailyBonus::OnInject() { _subs.Subscribe<Events::WheelFortuneUpdateEvent>(this, &IconDailyBonus::Refresh); }

// After the managers have started: the first look at the wheel.
void IconDailyBonus::Start() { Refresh(); }

void IconDailyBonus::Refresh() {
  // The clock is asked first: until it is valid the badge stays hidden, whatever the wheel's use
  // state.
  GetNode().SetActive(_timeManager->IsTimeValidate() && !_wheelFortuneManager->IsUsedFortune());
}

}  // namespace Tavrix::WheelFortune
