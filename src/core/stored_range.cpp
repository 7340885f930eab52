/*
 * Brings values read from a save within their limits in place, with an error line for each
 * correction and true returned when anything changed.
 */
#include "core/stored_range.h"

#include <algorithm>

#include "engine/base/log.h"

namespace Tavrix {

// Needs low <= high, as std::clamp does. With 0 to 10, 12 becomes 10, while 10 itself passes
// without a log line.
bool ClampStored(std::string_view owner, std::string_view field, int32_t& value, int32_t low, int32_t high) {
  const int32_t clamped = std::clamp(value, low, high);
  if (clamped == value) return false;
  if (high == std::numeric_limits<int32_t>::max()) {
    engine::log::Error("{}: the stored {} {} is below {}; {} is used", owner, field, value, low, clamped);
  } else {
    engine::log::Error("{}: the stored {} {} is outside {} to {}; {} is used", owner, field, value, low, high,
                       clamped);
  }
  value = clamped;
  return true;
}

bool ClampStoredEach(std::string_view owner, std::string_view field, std::vector<int32_t>& values, int32_t low,
                     int32_t high) {
  bool moved = false;
  for (size_t i = 0; i < values.size(); ++i) {
    // The |= evaluates its right side even when moved is already true, so later entries are
    // corrected too.
    moved |= ClampStored(owner, std::string(field) + "[" + std::to_string(i) + "]", values[i], low, high);
  }
  return moved;
}

bool CutStored(std::string_view owner, std::string_view field, std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return false;
  // text[end] exists because the size is above maxBytes. With "aé" (61 C3 A9) and a limit of 2,
  // end steps back from A9 to C3 and only "a" stays.
  size_t end = maxBytes;
  // Back off continuation bytes (10xxxxxx) so that no character is split.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  engine::log::Error("{}: the stored {} has {} bytes, more than {}; it is cut", owner, field, text.size(), maxBytes);
  text.resize(end);
  return true;
}

}  // namespace Tavrix
