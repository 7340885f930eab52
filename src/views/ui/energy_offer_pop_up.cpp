/*
 * Offers a rewarded video for spins while the player waits for energy. Open checks the tutorial,
 * refreshes the amount and the ad button, shows the node and takes a lock; Close hides the node
 * and gives the lock back. While open, energy time events drive both the countdown and another
 * check of the ad. Show leaves closing to ShowRewardedAdEvent, which is subscribed to Close.
 * Inject has to run before Open.
 */
#include "views/ui/energy_offer_pop_up.h"

#include <fmt/format.h>

#include <cmath>

#include "ad/ad_manager.h"
#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "events/ad_events.h"
#include "events/economy_events.h"
#include "slot/slot_manager.h"
#include "tutor/tutor_manager.h"
#include "kit/popup_motion.h"
#include "kit/localized_text.h"
#include "kit/click_action.h"

namespace Tavrix::UI {

EnergyOfferPopUp::~EnergyOfferPopUp() {
  if (_dump != nullptr) _dump->Unregister("EnergyOfferPopUp");
}

void EnergyOfferPopUp::Inject(Container& container) {
  _eventManager = &container.Resolve<EventManager>();
  _slotManager = &container.Resolve<Slot::SlotManager>();
  _tutorManager = &container.Resolve<Tutor::TutorManager>();
  _lockManager = &container.Resolve<LockManager>();
  _adManager = &container.Resolve<Ad::AdManager>();
  _dump = container.TryResolve<engine::StateDump>();
  // Wired here, once: the scene's fields are set before injection.
  _subs.Bind(*_eventManager);
  _subs.Subscribe<Events::OpenEnergyOffer>(this, &EnergyOfferPopUp::Open);
  _subs.Subscribe<Events::ShowRewardedAdEvent>(this, &EnergyOfferPopUp::Close);
  _subs.Subscribe<Events::EnergyTimeUdateEvent>(this, &EnergyOfferPopUp::OnEnergyTime);
  // Lets the button become pressable as soon as an ad has loaded, without waiting for the next
  // time event.
  _subs.Subscribe<Events::RewardLoadedEvent>(this, &EnergyOfferPopUp::RefreshAdButton);
  Scene::Kit::SetClickAction(CloseBtn, [this] { Close(); });
  Scene::Kit::SetClickAction(AdBtn, [this] { Show(); });
  RefreshCount();
  if (_dump != nullptr) _dump->Register("EnergyOfferPopUp", [this] { return DumpState(); });
}

bool EnergyOfferPopUp::IsOpen() const { return Scene::Kit::IsPopupShown(GetNode()); }

void EnergyOfferPopUp::RefreshCount() {
  if (CountAdLabel != nullptr) CountAdLabel->SetText("+" + std::to_string(_adManager->CountSpinAdReward()));
}

void EnergyOfferPopUp::RefreshAdButton() {
  const bool ready = _adManager->IsRewardReady();
  if (AdBtn != nullptr) AdBtn->SetInteractable(ready);
  if (NoAdLabel != nullptr) NoAdLabel->SetActive(!ready);
}

void EnergyOfferPopUp::Open() {
  // Ad readiness is not a condition here: without an ad the popup still opens, with the button
  // disabled and NoAdLabel shown.
  if (_tutorManager->IsActive() || !_tutorManager->IsFirstTutorFinish()) return;
  RefreshCount();
  RefreshAdButton();
  Scene::Kit::ShowPopup(GetNode());
  // Taken after the tutorial check, so a refused opening leaves no lock behind.
  _lock.Take<Events::OpenEnergyOffer>(*_lockManager);
}

void EnergyOfferPopUp::Close() {
  Scene::Kit::HidePopup(GetNode());
  _lock.Release();
}

// Covers the node being disabled by some way other than Close, which would otherwise leave the
// lock held with no popup to release it.
void EnergyOfferPopUp::OnDisable() { _lock.Release(); }

void EnergyOfferPopUp::Show() { _adManager->ShowRewardSpin(); }

TextRef EnergyOfferPopUp::TimerText(float seconds, int count) {
  // Negative, infinite and NaN times become 0 before the cast below, since converting NaN or
  // infinity to an integer is undefined.
  const double t = std::isfinite(seconds) && seconds > 0 ? static_cast<double>(seconds) : 0.0;
  // The fraction is dropped: 125.9 gives 125, so the text gets 2 minutes and 5 seconds.
  const auto whole = static_cast<int64_t>(t);
  return Scene::Kit::Key(SPINES_TIMER_TEXT, {whole / 60, whole % 60, count});
}

void EnergyOfferPopUp::OnEnergyTime(const Events::EnergyTimeUdateEvent& update) {
  if (!IsOpen()) return;
  // Checked at each time event because an ad can also stop being ready, which RewardLoadedEvent
  // does not report.
  RefreshAdButton();
  if (TimeText != nullptr) Scene::Kit::SetText(*TimeText, TimerText(update.Time, _slotManager->GetCountUpdateEnergy()));
}

nlohmann::ordered_json EnergyOfferPopUp::DumpState() const {
  nlohmann::ordered_json state;
  state["Open"] = IsOpen();
  state["Count"] = CountAdLabel != nullptr ? CountAdLabel->Text() : std::string();
  state["Timer"] = TimeText != nullptr ? TimeText->Text() : std::string();
  // Asked from the ad manager directly, so it can differ from the button's state while the popup
  // is closed.
  state["AdReady"] = _adManager->IsRewardReady();
  return state;
}

}  // namespace Tavrix::UI
