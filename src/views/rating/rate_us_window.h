#pragma once
// The rate-us prompt. On RateUsOpenEvent (dropped, not postponed, while the
// tutorial holds TutorLockWindow) it queues its opening on the
// BuildingUpgrade queue with priority 3, so it shows after the upgrade's own
// presentation and star; the opening also waits while any of WaitLocks (set
// by the scene: the map-complete popup's, then the map carousel's) is held,
// so that a purchase that completes a map never puts the prompt over that
// popup or over the carousel showing the new map; a prompt due while the
// map's completion is still on its way (RateUsManager::IsMapCompleting) is
// dropped, since that popup would open under it. Opening shows the window
// and plays "OpenWindow". Accept opens the store page
// (RateUsManager::OpenPage) and hides the window, or, when the page cannot
// be opened, keeps it open and says so in place of the body text; Cancel and
// Close dismiss and hide it.
// Dump entry "RateUsWindow": {"Open", "PageFailed"}.

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "core/type_key.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class StateDump;
class TextLabel;
}  // namespace engine

namespace Tavrix {
class EventManager;
class LockManager;
class QueueManager;
}  // namespace Tavrix

namespace Tavrix::RateUs {

class RateUsManager;

class RateUsWindow final : public engine::Component, public IInjectable {
 public:
  static constexpr int QUEUE_PRIORITY = 3;
  // The keys of the body: the request, and what shows when the page failed.
  static constexpr const char* BODY_TEXT = "rate_us.body";
  static constexpr const char* PAGE_FAILED_TEXT = "rate_us.page_failed";

  ~RateUsWindow() override;

  // Set by the scene.
  engine::Button* AcceptButton = nullptr;
  engine::Button* CancelButton = nullptr;
  engine::Button* CloseButton = nullptr;
  // The body text, replaced by PAGE_FAILED_TEXT while the page could not open.
  engine::TextLabel* BodyLabel = nullptr;
  // Locks the opening waits for, in the order they come up; the queue waits
  // for the first, and the opening is queued again while another is held.
  std::vector<TypeKey> WaitLocks;

  void Inject(Container& container) override;

  bool IsOpen() const;


  nlohmann::ordered_json DumpState() const;

 private:
  static void Wire(engine::Button* button, std::function<void()> action);
  void Accept();
  // A dismissal: the decision, then the window hides.
  void Decide(void (RateUsManager::*decide)());
  void SetPageFailed(bool failed);
  void OnRateUsOpen();
  void QueueOpening(std::optional<TypeKey> waitFor);
  void ShowWhenFree();
  void Show();
  void Hide();

  RateUsManager* _rateUsManager = nullptr;
  EventManager* _eventManager = nullptr;
  QueueManager* _queueManager = nullptr;
  LockManager* _lockManager = nullptr;
  engine::StateDump* _dump = nullptr;
  Subscriptions _subs;
  bool _pageFailed = false;
};

}  // namespace Tavrix::RateUs
