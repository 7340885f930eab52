#pragma once
// The energy offer: when a spin is wanted and energy is short the slot
// machine sends OpenEnergyOffer; this popup then offers a rewarded video for
// spins, beside the time to the next refill. It never opens while the
// first-run tutorial runs or before it began. While open it holds the
// OpenEnergyOffer lock, exactly once however often it is asked to open.
// CloseBtn and every ShowRewardedAdEvent close it (releasing the lock).
//
// TimeText follows EnergyTimeUdateEvent while open:
// "Wait {0:d2}:{1:d2} to get {2} spins\nor" (minutes, seconds, the refill
// amount; "1 spin" for one). AdBtn starts the spin flow of the ad manager; it is shown always
// but can be pressed only while a rewarded ad is ready, and NoAdLabel (when
// set) says so, so a press never silently does nothing.
// Dump entry "EnergyOfferPopUp": {"Open", "Count", "Timer", "AdReady"}.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/scene/component.h"
#include "kit/held_lock.h"
#include "core/texts.h"

namespace engine {
class Button;
class Node;
class StateDump;
class TextLabel;
}  // namespace engine

namespace Tavrix {
class EventManager;
class LockManager;
namespace Ad {
class AdManager;
}
namespace Events {
struct EnergyTimeUdateEvent;
}
namespace Slot {
class SlotManager;
}
namespace Tutor {
class TutorManager;
}
}  // namespace Tavrix

namespace Tavrix::UI {

class EnergyOfferPopUp final : public engine::Component, public IInjectable {
 public:
  // The key of the timer text: minutes, seconds, the refill amount.
  static constexpr const char* SPINES_TIMER_TEXT = "energy_offer.timer";

  ~EnergyOfferPopUp() override;

  // Set by the scene.
  engine::Button* CloseBtn = nullptr;
  engine::Button* AdBtn = nullptr;
  engine::TextLabel* CountAdLabel = nullptr;
  engine::TextLabel* TimeText = nullptr;
  engine::Node* NoAdLabel = nullptr;

  void Inject(Container& container) override;

  bool IsOpen() const;
  void Open();
  void Close();

  // The timer text for `seconds` to the refill and a refill of `count`;
  // a negative time (the refill's own frame) reads as 00:00.
  static TextRef TimerText(float seconds, int count);


  nlohmann::ordered_json DumpState() const;

 protected:
  void OnDisable() override;

 private:
  void RefreshCount();
  void RefreshAdButton();
  void OnEnergyTime(const Events::EnergyTimeUdateEvent& update);
  void Show();

  EventManager* _eventManager = nullptr;
  Slot::SlotManager* _slotManager = nullptr;
  Tutor::TutorManager* _tutorManager = nullptr;
  LockManager* _lockManager = nullptr;
  Ad::AdManager* _adManager = nullptr;
  engine::StateDump* _dump = nullptr;
  Subscriptions _subs;
  // OpenEnergyOffer, held while open: taken once however often it opens.
  Scene::Kit::HeldLock _lock;
};

}  // namespace Tavrix::UI
