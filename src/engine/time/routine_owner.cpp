#include <algorithm>
#include <utility>

#include "engine/time/routine.h"

namespace engine {

RoutineOwner::~RoutineOwner() { StopAll(); }

RoutineHandle RoutineOwner::Start(Routine routine) {
  if (_stopping) return {};
  RoutineHandle handle = _scheduler.Start(std::move(routine));
  if (!handle.IsRunning()) return handle;
  // Forget ended routines now and then, so an owner that starts many short
  // routines keeps a short list.
  if (_handles.size() >= _prune_at) {
    std::erase_if(_handles, [](const RoutineHandle& h) { return !h.IsRunning(); });
    _prune_at = std::max<size_t>(16, 2 * _handles.size());
  }
  _handles.push_back(handle);
  return handle;
}

void RoutineOwner::StopAll() {
  // Stopping runs the routines' destructors, which may come back here.
  _stopping = true;
  std::vector<RoutineHandle> handles = std::exchange(_handles, {});
  for (RoutineHandle& handle : handles) handle.Stop();
  _stopping = false;
}

size_t RoutineOwner::LiveCount() const {
  size_t n = 0;
  for (const RoutineHandle& h : _handles) n += h.IsRunning() ? 1 : 0;
  return n;
}

}  // namespace engine
