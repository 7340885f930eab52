#pragma once
// Serialises the on-screen follow-ups of one event. Tasks added to a key
// within one frame are gathered, sorted by priority (lower first) and run one
// after another: start action, wait while the task's lock is taken (checked
// once per frame), wait its time (at least one frame), end action. A task
// added while a runner is busy starts a second runner for that key, which
// runs alongside the first.

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/type_key.h"
#include "engine/time/routine.h"

namespace Tavrix {

class Container;
class LockManager;

class QueueManager {
 public:
  struct QueueTask {
    std::function<void()> StartAction;  // may be empty
    std::function<void()> EndAction;    // may be empty
    float Time = 0;                     // seconds between the start (and the lock) and the end
    std::optional<TypeKey> LockTipe;    // lock to wait for, or none
    int Priority = 0;                   // lower runs first
  };

  QueueManager();
  ~QueueManager();
  QueueManager(const QueueManager&) = delete;
  QueueManager& operator=(const QueueManager&) = delete;

  void Inject(Container& container);

  void AddToQueue(TypeKey type, std::function<void()> startAction, std::function<void()> endAction, float time,
                  std::optional<TypeKey> lockType = std::nullopt, int priority = 0);
  template <typename Key>
  void AddToQueue(std::function<void()> startAction, std::function<void()> endAction, float time,
                  std::optional<TypeKey> lockType = std::nullopt, int priority = 0) {
    AddToQueue(TypeKey::Of<Key>(), std::move(startAction), std::move(endAction), time, lockType, priority);
  }

  // Tasks waiting for a runner to collect them.
  size_t PendingCount(TypeKey type) const;
  // Runners still working, over all keys.
  size_t RunningCount() const;
  // Runners still working for one key.
  size_t RunningCount(TypeKey type) const;
  // Per key (full name, sorted): pending tasks and running runners (the
  // "QueueManager" entry of the state dump).
  nlohmann::ordered_json DumpState() const;

 private:
  engine::Routine Run(TypeKey type);

  LockManager* _lock_manager = nullptr;
  std::unordered_map<TypeKey, std::vector<QueueTask>> _queues;
  std::unordered_map<TypeKey, size_t> _running;
  // Last: its routines end (and touch the tables above) before those go.
  std::unique_ptr<engine::RoutineOwner> _runners;
};

}  // namespace Tavrix
