/*
 * Runs an on-screen ad from countdown to result. Begin stores the presentation and callback,
 * Update counts down, and the buttons only set flags or call Close. Close itself just marks the
 * card as closing; the next Update destroys the node, reports the result and then follows the
 * action's destination.
 */
#include "views/ui/ad_card.h"

#include <cmath>

#include "core/container.h"
#include "core/event_manager.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "events/map_events.h"
#include "events/screen_events.h"
#include "kit/localized_text.h"

namespace Tavrix::UI {

void AdCard::Inject(Container& container) { _events = &container.Resolve<EventManager>(); }

void AdCard::Awake() {
  if (ActionButton) ActionButton->AddListener([this] { Act(); });
  if (CloseButton) CloseButton->AddListener([this] { Close(); });
  if (ContinueButton) ContinueButton->AddListener([this] { Close(); });
  if (CardButton)
    CardButton->AddListener([this] {
      _clicked = true;
      _tapped = true;
    });
}

void AdCard::Begin(const Ad::Wrapper::AdPresentation& presentation, std::function<void(const Result&)> onClosed,
                   bool autoClose) {
  _onClosed = std::move(onClosed);
  _kind = presentation.Kind;
  // A negative duration becomes 0, so such an ad shows its close control at once.
  _remaining = std::max(0.0, presentation.DurationSeconds);
  _autoClose = autoClose;
  Refresh();
}

void AdCard::Close() {
  if (_closing) return;
  _tapped = true;
  _closing = true;
  // Fixed at the moment of closing: with 3.2 s left it is false, at 0 or below it is true.
  _completed = _remaining <= 0;
}

void AdCard::Act() {
  if (_closing) return;
  _clicked = true;
  _tapped = true;
  _acted = true;
  // During a rewarded countdown the tap is only remembered in _acted, and Update closes the card
  // once the time is up. Other kinds close immediately.
  if (_remaining <= 0 || _kind != Ad::Wrapper::AdKind::Rewarded) Close();
}

void AdCard::GoToDestination() {
  if (_events == nullptr) return;
  switch (Destination) {
    case Goal::None:
      return;
    case Goal::Village:
      // The screen change is sent before the request for the upgrade popup.
      _events->Send(Events::ChangeScreenEvent{ScrollAreaScreen::Game});
      _events->Send(Events::DoOpenUpgradePopup{});
      return;
    case Goal::Slot:
      _events->Send(Events::ChangeScreenEvent{ScrollAreaScreen::Slot});
      return;
    case Goal::Wheel:
      _events->Send(Events::ChangeScreenEvent{ScrollAreaScreen::Fortune});
      return;
  }
}

void AdCard::Refresh() {
  const bool done = _remaining <= 0;
  if (Timer) Timer->SetActive(!done);
  // Rounded up, so 4.2 s shows 5 and the number stays at 1 until the time has run out.
  if (Countdown) Countdown->SetText(std::to_string(static_cast<int>(std::ceil(_remaining))));
  if (CloseControl) CloseControl->SetActive(done);
  if (ContinueButton) ContinueButton->GetNode().SetActive(done);
  if (Hint) {
    const bool rewarded = _kind == Ad::Wrapper::AdKind::Rewarded;
    Scene::Kit::SetText(*Hint, Scene::Kit::Key(done ? (rewarded ? "ad.hint.rewarded_done" : "ad.hint.done")
                                                    : (rewarded ? "ad.hint.rewarded" : "ad.hint.interstitial")));
  }
}

void AdCard::Update() {
  if (_closing) {
    // Reported on the frame after the close, then gone.
    auto onClosed = std::move(_onClosed);
    // A moved-from std::function has an unspecified value, so the member is emptied explicitly.
    _onClosed = nullptr;
    GetNode().Destroy();
    if (onClosed) onClosed(Result{_completed, _clicked});
    if (_acted) GoToDestination();
    return;
  }
  if (_remaining > 0) {
    // Unscaled time keeps the countdown independent of the game's time scale. The last step may go
    // below zero, which is why the checks use <= 0.
    _remaining -= GetScene().Time().UnscaledDeltaTime();
    Refresh();
    return;
  }
  if (_acted) {
    Close();  // a rewarded ad whose action was tapped during the countdown
    return;
  }
  // A tap on the card also sets _tapped, so it stops the automatic close.
  if (_autoClose && !_tapped) Close();
}

}  // namespace Tavrix::UI
