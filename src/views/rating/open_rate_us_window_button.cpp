/*
 * Keeps a menu button's visibility in step with the rating decision and turns its click into an
 * event. The prompt is not touched directly: RateUsOpenEvent goes out, and RateUsWindow decides
 * whether and when to open.
 */
#include "views/rating/open_rate_us_window_button.h"

#include <string>

#include "core/container.h"
#include "core/event_manager.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "events/ad_events.h"
#include "rating/rate_us_manager.h"
#include "sound/play_sound.h"
#include "kit/click_action.h"

namespace Tavrix::RateUs {

void OpenRateUsWindowButton::Inject(Container& container) {
  _eventManager = &container.Resolve<EventManager>();
  _subs.Bind(*_eventManager);
  _rateUsManager = &container.Resolve<RateUsManager>();
}

void OpenRateUsWindowButton::Start() {
  if (auto* button = GetComponent<engine::Button>()) {
    Scene::Kit::SetClickAction(button, [this] { OnClick(); });
  } else {
    // Without a Button only the click is lost; the node still follows the decision below.
    engine::log::Error("OpenRateUsWindowButton on {} has no Button", GetNode().Path());
  }
  _subs.Subscribe<Events::RateUsDecisionEvent>(this, &OpenRateUsWindowButton::Refresh);
  // The event reports later decisions only, so the present state is applied once here.
  Refresh();
}

bool OpenRateUsWindowButton::IsShown() const { return GetNode().ActiveSelf(); }

void OpenRateUsWindowButton::Refresh() { GetNode().SetActive(!_rateUsManager->IsRateUsHide()); }

void OpenRateUsWindowButton::OnClick() {
  _eventManager->Send(Events::RateUsOpenEvent{});
  PlaySound(*_eventManager, "ClickButton");
}

}  // namespace Tavrix::RateUs
