#pragma once
// EventTriggerHelper: the engine's pointer receiver, with the same five
// listener slots (positions in window pixels, y down).

#include "engine/scene/pointer_receiver.h"

namespace Tavrix::UI {

using EventTriggerHelper = engine::PointerReceiver;

}  // namespace Tavrix::UI
