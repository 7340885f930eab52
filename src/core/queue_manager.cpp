#include "core/queue_manager.h"

#include <algorithm>

#include "core/container.h"
#include "core/lock_manager.h"
#include "engine/data/state_dump.h"
#include "engine/base/float_text.h"

#include <map>
#include <string>

namespace Tavrix {

QueueManager::QueueManager() = default;
QueueManager::~QueueManager() = default;

void QueueManager::Inject(Container& container) {
  _lock_manager = &container.Resolve<LockManager>();
  // Until this is set the manager counts as unwired: AddToQueue throws and RunningCount gives 0.
  _runners = std::make_unique<engine::RoutineOwner>(container.Scheduler());
  if (auto* dump = container.TryResolve<engine::StateDump>())
    dump->Register("QueueManager", [this] { return DumpState(); });
}

void QueueManager::AddToQueue(TypeKey type, std::function<void()> startAction, std::function<void()> endAction,
                              float time, std::optional<TypeKey> lockType, int priority) {
  if (!_runners) throw ContainerException("QueueManager used before it was wired");
  QueueTask task{std::move(startAction), std::move(endAction), time, lockType, priority};
  auto& list = _queues[type];
  // Read before the push. An empty list means no runner is waiting to collect it, so of two tasks
  // added in one frame the first starts a runner and the second, finding one entry, just joins.
  const bool start_runner = list.empty();
  list.push_back(std::move(task));
  if (start_runner) _runners->Start(Run(type));
}

engine::Routine QueueManager::Run(TypeKey type) {
  // Counted while the routine lives (also when it is stopped early).
  ++_running[type];
  struct Done {
    std::unordered_map<TypeKey, size_t>& running;
    TypeKey type;
    ~Done() {
      // Dropping the entry at zero keeps finished keys out of the state dump.
      if (--running[type] == 0) running.erase(type);
    }
  } done{_running, type};
  // Tasks added to this key until the next frame join this batch.
  co_await engine::Wait::NextFrame();
  std::vector<QueueTask> batch;
  // The swap leaves the key's list empty, so a task added by one of this batch's own actions
  // starts a new runner and never grows the vector being looped over.
  batch.swap(_queues[type]);
  // Equal priorities keep their order of addition.
  std::stable_sort(batch.begin(), batch.end(),
                   [](const QueueTask& a, const QueueTask& b) { return a.Priority < b.Priority; });
  for (QueueTask& task : batch) {
    if (task.StartAction) task.StartAction();
    // Tested after StartAction, so a lock which that action takes is waited for too. With Time 0.5
    // and a lock held for 2 seconds, EndAction comes about 2.5 seconds after the start.
    if (task.LockTipe) {
      while (_lock_manager->IsLocked(*task.LockTipe)) co_await engine::Wait::NextFrame();
    }
    co_await engine::Wait::Seconds(engine::FloatAsWritten(task.Time));
    if (task.EndAction) task.EndAction();
  }
}

size_t QueueManager::PendingCount(TypeKey type) const {
  const auto found = _queues.find(type);
  return found == _queues.end() ? 0 : found->second.size();
}

size_t QueueManager::RunningCount() const { return _runners ? _runners->LiveCount() : 0; }

size_t QueueManager::RunningCount(TypeKey type) const {
  const auto found = _running.find(type);
  return found == _running.end() ? 0 : found->second;
}

nlohmann::ordered_json QueueManager::DumpState() const {
  // Each pair is pending then running and starts at zero, so a key with one busy runner and
  // nothing waiting shows 0 and 1. Run leaves emptied lists in _queues, which is why those are
  // skipped.
  std::map<std::string, std::pair<size_t, size_t>> keys;
  for (const auto& [type, list] : _queues)
    if (!list.empty()) keys[type.FullName()].first = list.size();
  for (const auto& [type, count] : _running) keys[type.FullName()].second = count;
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [name, counts] : keys) out[name] = {{"Pending", counts.first}, {"Running", counts.second}};
  return {{"Queues", out}};
}

}  // namespace Tavrix
