#pragma once

#include <cstdint>

namespace Tavrix::Slot {

// A reel symbol.
enum class TypeSlot : int32_t { None = 0, LittleCoin = 1, BigCoin = 2, Energy = 3, Protect = 4, Attack = 5, Raid = 6 };

}  // namespace Tavrix::Slot
