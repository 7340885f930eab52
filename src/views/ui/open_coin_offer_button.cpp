/*
 * Keeps the active flag of its own node equal to a condition read afresh from the ad, map and
 * economy managers. No result is cached, so an event is only a prompt to work the condition out
 * again. Inject has to run before Start, which subscribes through the bound _subs and calls
 * Refresh, which uses the managers unchecked.
 */
#include "views/ui/open_coin_offer_button.h"

#include "ad/ad_manager.h"
#include "core/container.h"
#include "core/event_manager.h"
#include "economy/economy_manager.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "events/ad_events.h"
#include "events/economy_events.h"
#include "map/map_manager.h"
#include "views/ui/nothing_affordable.h"

namespace Tavrix::UI {

void OpenCoinOfferButton::Inject(Container& container) {
  _eventManager = &container.Resolve<EventManager>();
  _subs.Bind(*_eventManager);
  _mapManager = &container.Resolve<MapManager>();
  _economyManager = &container.Resolve<EconomyManager>();
  _adManager = &container.Resolve<Ad::AdManager>();
}

void OpenCoinOfferButton::Start() {
  if (auto* button = GetComponent<engine::Button>()) {
    button->AddListener([this] { OnPress(); });
  } else {
    engine::log::Error("OpenCoinOfferButton on {} has no Button", GetNode().Path());
  }
  // These stay subscribed when Refresh deactivates the node; dropping them on disable would leave
  // a hidden button with no event to bring it back.
  _subs.Subscribe<Events::SoftMoneyUpdateEvent>(this, &OpenCoinOfferButton::Refresh);
  _subs.Subscribe<Events::RewardLoadedEvent>(this, &OpenCoinOfferButton::Refresh);
  _subs.Subscribe<Events::StarsUpdateEvent>(this, &OpenCoinOfferButton::Refresh);
  Refresh();
}

bool OpenCoinOfferButton::IsShown() const { return GetNode().ActiveSelf(); }

void OpenCoinOfferButton::Refresh() {
  // The ad check comes first, so the buildings are not scanned while no ad is ready.
  GetNode().SetActive(_adManager->IsRewardReady() && IsNothingAffordable(*_mapManager, *_economyManager));
}

void OpenCoinOfferButton::OnPress() {
  _eventManager->Send(Events::OpenCoinRewardedAdPopUpEvent{});
  Refresh();
}

}  // namespace Tavrix::UI
