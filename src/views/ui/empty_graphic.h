#pragma once
// EmptyGraphic: draws nothing and still catches pointer presses (the engine's
// hit area).

#include "engine/ui/hit_area.h"

namespace Tavrix::UI {

using EmptyGraphic = engine::HitArea;

}  // namespace Tavrix::UI
