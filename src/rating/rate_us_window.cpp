/*
 * Shows the rate-us prompt by switching a scene node on and off, and passes the player's choice to
 * RateUsManager. A RateUsOpenEvent queues a task instead of opening the window directly, and the
 * node is activated when that task runs its callback. A button press runs one manager decision and
 * then hides the node. Inject has to come first, since it sets the collaborators and makes the
 * subscription.
 */
#include "rating/rate_us_window.h"

#include <memory>
#include <string>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/events/ad_events.h"
#include "core/events/map_events.h"
#include "core/events/sound_events.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "rating/rate_us_manager.h"
#include "tutor/tutor_lock_window.h"

namespace Tavrix::RateUs {

// The bus and the state dump both hold this window's pointer, so both registrations must end
// before the object does.
RateUsWindow::~RateUsWindow() {
  Unsubscribe();
  if (_dump != nullptr) _dump->Unregister("RateUsWindow");
}

void RateUsWindow::Inject(Container& container) {
  _rateUsManager = &container.Resolve<RateUsManager>();
  _eventManager = &container.Resolve<EventManager>();
  _queueManager = &container.Resolve<QueueManager>();
  _lockManager = &container.Resolve<LockManager>();
  _dump = container.TryResolve<engine::StateDump>();
  // Wired here, once: the scene's fields are set before injection.
  _eventManager->Subscribe<Events::RateUsOpenEvent>(this, &RateUsWindow::OnRateUsOpen);
  _subscribed = true;
  Wire(AcceptButton, &RateUsManager::OpenPage);
  Wire(CancelButton, &RateUsManager::Cancel);
  Wire(CloseButton, &RateUsManager::Close);
  if (_dump != nullptr) _dump->Register("RateUsWindow", [this] { return DumpState(); });
}

void RateUsWindow::Wire(engine::Button* button, void (RateUsManager::*decide)()) {
  if (button == nullptr) return;
  // Clearing first keeps a press from running listeners the button already had beside this
  // decision.
  button->RemoveAllListeners();
  button->AddListener([this, decide] { Decide(decide); });
}

void RateUsWindow::Decide(void (RateUsManager::*decide)()) {
  (_rateUsManager->*decide)();
  Hide();
}

void RateUsWindow::Unsubscribe() {
  // Without a subscription there is nothing to undo, and _eventManager may never have been set by
  // Inject.
  if (!_subscribed) return;
  _eventManager->Unsubscribe<Events::RateUsOpenEvent>(this, &RateUsWindow::OnRateUsOpen);
  _subscribed = false;
}

bool RateUsWindow::IsOpen() const { return GetNode().ActiveSelf(); }

void RateUsWindow::OnRateUsOpen() {
  // A request that arrives during the tutorial lock is dropped, not kept for later.
  if (_lockManager->IsLocked<Tutor::TutorLockWindow>()) return;
  // The window shows at the task's end, after any wait for WaitLock.
  std::weak_ptr<const void> alive = Lifetime();
  _queueManager->AddToQueue<Events::BuildingUpgrade>(
      nullptr,
      [this, alive] {
        // The queue can still hold this task after the window is destroyed; the expired token then
        // keeps Show from touching a dead object.
        if (!alive.expired()) Show();
      },
      0, WaitLock, QUEUE_PRIORITY);
}

void RateUsWindow::Show() {
  GetNode().SetActive(true);
  Events::Game_PlaySound sound;
  sound.Name = std::string("OpenWindow");
  _eventManager->Send(sound);
}

void RateUsWindow::Hide() { GetNode().SetActive(false); }

nlohmann::ordered_json RateUsWindow::DumpState() const {
  nlohmann::ordered_json state;
  state["Open"] = IsOpen();
  return state;
}

}  // namespace Tavrix::RateUs
