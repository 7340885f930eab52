/*
 * Takes the rating prompt from request to dismissal. An open event becomes a guarded queue task,
 * and when that task ends the locks are checked again: the opening is either queued once more
 * behind a held lock or shown. Clicks then go to RateUsManager, and the window hides unless the
 * page failed to open. Inject does all the wiring, so the scene must have set the public fields by
 * then.
 */
#include "views/rating/rate_us_window.h"

#include <memory>
#include <string>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "kit/localized_text.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "events/ad_events.h"
#include "events/map_events.h"
#include "rating/rate_us_manager.h"
#include "kit/queue_task.h"
#include "tutor/tutor_lock_window.h"
#include "kit/click_action.h"
#include "kit/popup_motion.h"
#include "sound/play_sound.h"

namespace Tavrix::RateUs {

RateUsWindow::~RateUsWindow() {
  // The registered dump callback captures this window, so it must be removed before the window is
  // gone.
  if (_dump != nullptr) _dump->Unregister("RateUsWindow");
}

void RateUsWindow::Inject(Container& container) {
  _rateUsManager = &container.Resolve<RateUsManager>();
  _eventManager = &container.Resolve<EventManager>();
  _queueManager = &container.Resolve<QueueManager>();
  _lockManager = &container.Resolve<LockManager>();
  // The state dump is optional; both uses of it check for null.
  _dump = container.TryResolve<engine::StateDump>();
  // Wired here, once: the scene's fields are set before injection.
  _subs.Bind(*_eventManager);
  _subs.Subscribe<Events::RateUsOpenEvent>(this, &RateUsWindow::OnRateUsOpen);
  Wire(AcceptButton, [this] { Accept(); });
  Wire(CancelButton, [this] { Decide(&RateUsManager::Cancel); });
  Wire(CloseButton, [this] { Decide(&RateUsManager::Close); });
  if (_dump != nullptr) _dump->Register("RateUsWindow", [this] { return DumpState(); });
}

void RateUsWindow::Wire(engine::Button* button, std::function<void()> action) {
  Scene::Kit::SetClickAction(button, std::move(action));
}

void RateUsWindow::Accept() {
  // A failed page leaves the window up, so the player can press accept again or dismiss it.
  if (_rateUsManager->OpenPage()) {
    Hide();
  } else {
    SetPageFailed(true);
  }
}

// Takes the manager's method as a pointer, so that Cancel and Close differ only in the decision
// recorded and share the hiding.
void RateUsWindow::Decide(void (RateUsManager::*decide)()) {
  (_rateUsManager->*decide)();
  Hide();
}

void RateUsWindow::SetPageFailed(bool failed) {
  _pageFailed = failed;
  if (BodyLabel != nullptr) Scene::Kit::SetText(*BodyLabel, Scene::Kit::Key(failed ? PAGE_FAILED_TEXT : BODY_TEXT));
}

bool RateUsWindow::IsOpen() const { return Scene::Kit::IsPopupShown(GetNode()); }

void RateUsWindow::OnRateUsOpen() {
  if (_lockManager->IsLocked<Tutor::TutorLockWindow>()) return;
  // The queue task can wait for a single key, so only the first goes in here; ShowWhenFree deals
  // with the rest.
  QueueOpening(WaitLocks.empty() ? std::nullopt : std::optional<TypeKey>(WaitLocks.front()));
}

void RateUsWindow::QueueOpening(std::optional<TypeKey> waitFor) {
  // The task's callback captures this window, hence the lifetime handed over with it.
  Scene::Kit::AddGuardedTask(*_queueManager, *_lockManager, TypeKey::Of<Events::BuildingUpgrade>(), Lifetime(),
                             {.End = [this] { ShowWhenFree(); }, .WaitFor = waitFor, .Priority = QUEUE_PRIORITY});
}

// The carousel takes its lock only when the map-complete popup has closed,
// so the task that waited for the popup checks the others before showing.
void RateUsWindow::ShowWhenFree() {
  // The map-complete popup is still to come (it waits for the upgrade effect):
  // the prompt would cover it.
  if (_rateUsManager->IsMapCompleting()) {
    engine::log::Info("Rate-us prompt dropped: the map is completing");
    return;
  }
  // Scans from the first key on every pass. With the second of three locks held, the opening is
  // queued again behind the second, and the next pass checks all three anew, so a lock taken in
  // the meantime still counts.
  for (const TypeKey& key : WaitLocks) {
    if (_lockManager->IsLocked(key)) {
      QueueOpening(key);
      return;
    }
  }
  Show();
}

void RateUsWindow::Show() {
  // Restores the request text first; otherwise a failure from the previous opening would still be
  // on screen.
  SetPageFailed(false);
  Scene::Kit::ShowPopup(GetNode());
  PlaySound(*_eventManager, "OpenWindow");
}

void RateUsWindow::Hide() { Scene::Kit::HidePopup(GetNode()); }

nlohmann::ordered_json RateUsWindow::DumpState() const {
  nlohmann::ordered_json state;
  state["Open"] = IsOpen();
  state["PageFailed"] = _pageFailed;
  return state;
}

}  // namespace Tavrix::RateUs
