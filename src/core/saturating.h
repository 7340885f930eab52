#pragma once
// Arithmetic that stops at the int range instead of wrapping: widen to 64
// bits, compute, then clamp with ClampToInt. Stored counters and sums may
// stand anywhere up to the int limit.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Tavrix {

constexpr int ClampToInt(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace Tavrix
