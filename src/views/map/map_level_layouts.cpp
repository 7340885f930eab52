/*
 * Holds the layout table and turns its plots into the slot positions published under each
 * template's name.
 */
#include "views/map/map_level_layouts.h"

#include "map/building_positions.h"

namespace Tavrix::Scene {

const std::vector<MapLevelLayout>& MapLevelLayouts() {
  // Built on the first call and kept for the program's life, so references to its entries can be
  // held.
  static const std::vector<MapLevelLayout> layouts{
#include "views/map/map_level_layouts.inc"
  };
  return layouts;
}

std::string LevelTemplateName(const MapLevelLayout& layout) { return "map_level_" + layout.theme; }

void PublishBuildingPositions(BuildingPositions& positions) {
  for (const MapLevelLayout& layout : MapLevelLayouts()) {
    std::vector<engine::PointF> slots;
    for (const engine::PointF& plot : layout.plots) slots.push_back({plot.x, plot.y + SLOT_RISE});
    positions.Publish(LevelTemplateName(layout), std::move(slots));
  }
}

}  // namespace Tavrix::Scene
