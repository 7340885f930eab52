#pragma once
// The bus, the locks and the queue wired through a container, with a
// scheduler driven by a fixed 0.1 s step.

#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "core/manager_bindings.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"

namespace Tavrix::core_test {

struct CoreRig {
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  engine::FixedStepDriver driver{time, 0.1, [this] { scheduler.Update(); }};
  Container container{time, scheduler};
  ManagerBindings managers{container};
  EventManager& events = managers.Bind<EventManager>();
  QueueManager& queue = managers.Bind<QueueManager>();
  LockManager& locks = managers.Bind<LockManager>();

  CoreRig() { managers.InjectAll(); }
};

}  // namespace Tavrix::core_test
