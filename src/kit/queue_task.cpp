/*
 * Wraps a view's start and end actions so that each checks the view's lifetime, while the lock is
 * released by what the start did, not by whether the view still lives.
 */
#include "kit/queue_task.h"

#include "core/lock_manager.h"
#include "core/queue_manager.h"

namespace Tavrix::Scene::Kit {

void AddGuardedTask(QueueManager& queue, LockManager& locks, TypeKey queueKey, std::weak_ptr<const void> lifetime,
                    GuardedTask task) {
  // Whether this task took its lock: shared by the two actions.
  auto took = std::make_shared<bool>(false);
  auto start = [&locks, lifetime, took, holds = task.Holds, action = std::move(task.Start)] {
    if (lifetime.expired()) return;
    if (holds) {
      locks.Lock(*holds);
      *took = true;
    }
    if (action) action();
  };
  auto end = [&locks, lifetime, took, holds = task.Holds, action = std::move(task.End)] {
    if (!lifetime.expired() && action) action();
    // Stays false when the view was gone at the start, so a lock never taken is not released.
    if (*took) {
      *took = false;
      locks.Unlock(*holds);
    }
  };
  queue.AddToQueue(queueKey, std::move(start), std::move(end), task.Time, task.WaitFor, task.Priority);
}

}  // namespace Tavrix::Scene::Kit
