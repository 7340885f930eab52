#pragma once
// The on-screen ad: a full-screen card over everything (an in-house ad for
// the game's own features) with a countdown; when it has run out a close
// control appears. A rewarded ad closed before the end reports "not
// completed" (the SDK's not-rewarded path). Tapping the card counts as a
// click. With AutoClose (headless runs) the card closes by itself at the end
// unless a script tapped it first. Escape taps the countdown or the close
// control, whichever shows (Kit::KeyButton). The result is reported
// on the frame after the close, and the card destroys itself.
//
// The card's action button ("Build now", "Play now", "Spin now") is a click
// that closes the ad and then takes the player where it says (Destination):
// the village with its upgrade popup, the slot machine or the wheel. A
// rewarded ad still counting down closes at its end instead, so the tap
// never costs the reward.

#include <functional>
#include <string>

#include "ad/ad_presenter.h"
#include "core/injectable.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Node;
class TextLabel;
}  // namespace engine

namespace Tavrix {
class EventManager;
}

namespace Tavrix::UI {

class AdCard final : public engine::Component, public IInjectable {
 public:
  using Result = Ad::Wrapper::AdPresentationResult;
  enum class Goal { None, Village, Slot, Wheel };

  void Inject(Container& container) override;

  // Set by the template.
  engine::Node* Timer = nullptr;             // the top-right circle during the countdown
  engine::TextLabel* Countdown = nullptr;    // seconds left, in that circle
  engine::Node* CloseControl = nullptr;      // shown once the countdown has run out
  engine::Button* CloseButton = nullptr;     // the circle: closes (early: not completed)
  engine::Button* ContinueButton = nullptr;  // under the card, after the countdown
  engine::Button* CardButton = nullptr;      // the ad itself: a click
  engine::TextLabel* Hint = nullptr;         // "Watch to the end ..." / "Reward earned!"
  engine::Button* ActionButton = nullptr;    // on the card: goes to Destination
  Goal Destination = Goal::None;

  void Begin(const Ad::Wrapper::AdPresentation& presentation, std::function<void(const Result&)> onClosed,
             bool autoClose);
  void Close();
  // The action button: see the header comment.
  void Act();
  bool IsFinished() const { return _remaining <= 0; }
  double Remaining() const { return _remaining; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Refresh();
  void GoToDestination();

  EventManager* _events = nullptr;
  std::function<void(const Result&)> _onClosed;
  Ad::Wrapper::AdKind _kind = Ad::Wrapper::AdKind::Interstitial;
  double _remaining = 0;
  bool _autoClose = false;
  bool _closing = false;
  bool _clicked = false;
  bool _tapped = false;
  bool _completed = false;
  bool _acted = false;  // the action was tapped: go to Destination after the close
};

}  // namespace Tavrix::UI
