#pragma once
// The screens of the column and the swipe directions (ScrollArea::Screen and
// ScrollArea::DirectionSwap).

#include <cstdint>

namespace Tavrix::UI {

enum class ScrollAreaScreen : int32_t { Game = 0, Slot = 1, Fortune = 2 };

enum class ScrollAreaDirectionSwap : int32_t { None = 0, Up = 1, Down = 2 };

}  // namespace Tavrix::UI
