/*
 * Binds the two engine services on construction, so Resolve returns the same objects as Time() and
 * Scheduler().
 */
#include "core/container.h"

#include "engine/time/frame_time.h"
#include "engine/time/routine.h"

namespace Tavrix {

Container::Container(engine::FrameTime& time, engine::Scheduler& scheduler) : _time(time), _scheduler(scheduler) {
  Bind<engine::FrameTime>(time);
  Bind<engine::Scheduler>(scheduler);
}

}  // namespace Tavrix
