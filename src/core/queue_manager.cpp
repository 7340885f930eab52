#include "core/queue_manager.h"

#include <algorithm>

#include "core/container.h"
#include "core/lock_manager.h"
#include "engine/ui/float_text.h"

namespace Tavrix {

namespace {


}  // namespace

QueueManager::QueueManager() = default;
QueueManager::~QueueManager() = default;

void QueueManager::Inject(Container& container) {
  _lock_manager = &container.Resolve<LockManager>();
  _runners = std::make_unique<engine::RoutineOwner>(container.Scheduler());
}

void QueueManager::AddToQueue(TypeKey type, std::function<void()> startAction, std::function<void()> endAction,
                              float time, std::optional<TypeKey> lockType, int priority) {
  if (!_runners) throw ContainerException("QueueManager used before it was wired");
  QueueTask task{std::move(startAction), std::move(endAction), time, lockType, priority};
  auto& list = _queues[type];
  const bool start_runner = list.empty();
  list.push_back(std::move(task));
  if (start_runner) _runners->Start(Run(type));
}

engine::Routine QueueManager::Run(TypeKey type) {
  // Tasks added to this key until the next frame join this batch.
  co_await engine::Wait::NextFrame();
  std::vector<QueueTask> batch;
  batch.swap(_queues[type]);
  // Equal priorities keep their order of addition.
  std::stable_sort(batch.begin(), batch.end(),
                   [](const QueueTask& a, const QueueTask& b) { return a.Priority < b.Priority; });
  for (QueueTask& task : batch) {
    if (task.StartAction) task.StartAction();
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

}  // namespace Tavrix
