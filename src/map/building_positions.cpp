/*
 * Stores each template's slot points under its name and returns copies, so callers hold no
 * reference into the table.
 */
#include "map/building_positions.h"

namespace Tavrix {

void BuildingPositions::Publish(std::string levelTemplate, std::vector<engine::PointF> slots) {
  _slots[std::move(levelTemplate)] = std::move(slots);
}

std::optional<engine::PointF> BuildingPositions::Find(std::string_view levelTemplate, int buildNum) const {
  const auto found = _slots.find(std::string(levelTemplate));
  // With three slots, 0 to 2 pass; -1 and 3 give nullopt.
  if (found == _slots.end() || buildNum < 0 || buildNum >= static_cast<int>(found->second.size())) {
    return std::nullopt;
  }
  return found->second[static_cast<size_t>(buildNum)];
}

}  // namespace Tavrix
