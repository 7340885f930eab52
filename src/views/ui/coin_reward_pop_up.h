#pragma once
// The coin offer: a popup that offers a rewarded video for coins when the
// player can afford no building upgrade. It opens on
// OpenCoinRewardedAdPopUpEvent, and on OpenUpgradePopupEvent when nothing is
// affordable, but only after the first-run tutorial began and while it is
// not running, with a rewarded ad ready. ShowButton starts the coin flow of
// the ad manager (which pays); CloseButton and every ShowRewardedAdEvent
// (of either rewarded flow) close it.
//
// CountLable reads "+" and the coin reward. It is refreshed at every opening
// (not only once at injection), so an online change of the amount never
// promises one amount and pays another.
// Dump entry "CoinRewardPopUp": {"Open", "Count"}.

#include <nlohmann/json.hpp>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class StateDump;
class TextLabel;
}  // namespace engine

namespace Tavrix {
class EconomyManager;
class EventManager;
class MapManager;
namespace Ad {
class AdManager;
}
namespace Tutor {
class TutorManager;
}
}  // namespace Tavrix

namespace Tavrix::UI {

class CoinRewardPopUp final : public engine::Component, public IInjectable {
 public:
  ~CoinRewardPopUp() override;

  // Set by the scene.
  engine::Button* ShowButton = nullptr;
  engine::Button* CloseButton = nullptr;
  engine::TextLabel* CountLable = nullptr;

  void Inject(Container& container) override;

  bool IsOpen() const;
  // Opens when the offer may be made now (see above); otherwise nothing.
  void Open();
  void Close();


  nlohmann::ordered_json DumpState() const;

 private:
  bool MayOpen() const;
  void RefreshCount();
  void OnUpgradePopupOpened();
  void Show();

  EventManager* _eventManager = nullptr;
  Ad::AdManager* _adManager = nullptr;
  Tutor::TutorManager* _tutorManager = nullptr;
  MapManager* _mapManager = nullptr;
  EconomyManager* _economyManager = nullptr;
  engine::StateDump* _dump = nullptr;
  Subscriptions _subs;
};

}  // namespace Tavrix::UI
