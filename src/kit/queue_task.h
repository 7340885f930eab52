#pragma once
// Queue tasks of views (QueueManager) that capture their view's lifetime:
// once the view is gone the task's actions do no view work, but a lock the
// task took (Holds) is still released when the task ends.
//
//   Kit::AddGuardedTask(*_queue, *_locks, TypeKey::Of<GetPrizeQueue>(), Lifetime(),
//                       {.Start = [this] { ShowPrize(); }, .End = [this] { HidePrize(); },
//                        .Time = 1.5f, .Holds = TypeKey::Of<SlotLockSpin>()});

#include <functional>
#include <memory>
#include <optional>

#include "core/type_key.h"

namespace Tavrix {
class LockManager;
class QueueManager;
}  // namespace Tavrix

namespace Tavrix::Scene::Kit {

struct GuardedTask {
  std::function<void()> Start = {};     // view work when the task starts (may be empty)
  std::function<void()> End = {};       // view work when it ends (may be empty)
  float Time = 0;                       // seconds between start and end
  std::optional<TypeKey> WaitFor = {};  // the queue waits while this lock is held
  int Priority = 0;                     // lower runs first
  std::optional<TypeKey> Holds = {};    // taken at the start, released at the end
};

void AddGuardedTask(QueueManager& queue, LockManager& locks, TypeKey queueKey, std::weak_ptr<const void> lifetime,
                    GuardedTask task);

}  // namespace Tavrix::Scene::Kit
