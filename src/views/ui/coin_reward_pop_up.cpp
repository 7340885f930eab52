/*
 * Turns game events into one popup that offers a rewarded video for coins. Inject resolves the
 * managers, subscribes and wires the buttons, so it has to run before Open. Both opening events
 * end in Open, which asks MayOpen, refreshes the amount and shows the node. Show just starts the
 * ad manager's flow; the popup goes away when ShowRewardedAdEvent reaches Close.
 */
#include "views/ui/coin_reward_pop_up.h"

#include <string>

#include "ad/ad_manager.h"
#include "core/container.h"
#include "core/event_manager.h"
#include "economy/economy_manager.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "events/ad_events.h"
#include "events/map_events.h"
#include "map/map_manager.h"
#include "tutor/tutor_manager.h"
#include "views/ui/nothing_affordable.h"
#include "kit/popup_motion.h"

namespace Tavrix::UI {

CoinRewardPopUp::~CoinRewardPopUp() {
  // The registered callback captures this, so the entry has to go before the object does.
  if (_dump != nullptr) _dump->Unregister("CoinRewardPopUp");
}

void CoinRewardPopUp::Inject(Container& container) {
  _eventManager = &container.Resolve<EventManager>();
  _adManager = &container.Resolve<Ad::AdManager>();
  _tutorManager = &container.Resolve<Tutor::TutorManager>();
  _mapManager = &container.Resolve<MapManager>();
  _economyManager = &container.Resolve<EconomyManager>();
  _dump = container.TryResolve<engine::StateDump>();
  // Wired here, once: the scene's fields are set before injection.
  _subs.Bind(*_eventManager);
  _subs.Subscribe<Events::OpenCoinRewardedAdPopUpEvent>(this, &CoinRewardPopUp::Open);
  _subs.Subscribe<Events::ShowRewardedAdEvent>(this, &CoinRewardPopUp::Close);
  _subs.Subscribe<Events::OpenUpgradePopupEvent>(this, &CoinRewardPopUp::OnUpgradePopupOpened);
  if (ShowButton != nullptr) ShowButton->AddListener([this] { Show(); });
  if (CloseButton != nullptr) CloseButton->AddListener([this] { Close(); });
  // Fills the label before the first opening, so the dump's Count holds the amount while the popup
  // is still hidden.
  RefreshCount();
  if (_dump != nullptr) _dump->Register("CoinRewardPopUp", [this] { return DumpState(); });
}

bool CoinRewardPopUp::IsOpen() const { return Scene::Kit::IsPopupShown(GetNode()); }

bool CoinRewardPopUp::MayOpen() const {
  // Evaluated afresh for each request. A request refused here is dropped, not queued: the popup
  // waits for the next opening event.
  return !_tutorManager->IsActive() && _adManager->IsRewardReady() && _tutorManager->IsFirstTutorFinish();
}

void CoinRewardPopUp::RefreshCount() {
  if (CountLable != nullptr) CountLable->SetText("+" + std::to_string(_adManager->CountCoinAdReward()));
}

void CoinRewardPopUp::Open() {
  if (!MayOpen()) return;
  RefreshCount();
  Scene::Kit::ShowPopup(GetNode());
}

void CoinRewardPopUp::OnUpgradePopupOpened() {
  // This adds the money test for the upgrade popup; Open still applies MayOpen on top of it.
  if (IsNothingAffordable(*_mapManager, *_economyManager)) Open();
}

void CoinRewardPopUp::Show() { _adManager->ShowRewardCoin(); }

void CoinRewardPopUp::Close() { Scene::Kit::HidePopup(GetNode()); }

nlohmann::ordered_json CoinRewardPopUp::DumpState() const {
  nlohmann::ordered_json state;
  state["Open"] = IsOpen();
  state["Count"] = CountLable != nullptr ? CountLable->Text() : std::string();
  return state;
}

}  // namespace Tavrix::UI
