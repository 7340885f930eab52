#include "engine/time/tick_accumulator.h"

#include <algorithm>
#include <cmath>

#include "engine/time/date_time.h"

namespace engine {

int64_t TickAccumulator::Add(double seconds) {
  if (!std::isfinite(seconds)) return 0;
  // Clamped in seconds first, so the product below stays in int64 range.
  constexpr double kMaxSeconds = static_cast<double>(DateTime::MaxTicks / DateTime::TicksPerSecond) + 1.0;
  seconds = std::clamp(seconds, -kMaxSeconds, kMaxSeconds);
  const double exact = seconds * static_cast<double>(DateTime::TicksPerSecond) + _remainder;
  const double whole = std::round(exact);
  _remainder = exact - whole;
  return static_cast<int64_t>(whole);
}

}  // namespace engine
