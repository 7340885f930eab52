#pragma once
// The six level templates of the village ("map_level_meadow" ...
// "map_level_citadel"): where each puts its five building slots and its dig
// spots, in the template's own space (canvas units, y up, from the bottom-left
// corner of the map screen). The numbers come from the art generator, which
// draws the plots of the backgrounds at the same places.

#include <array>
#include <string>
#include <vector>

#include "engine/base/affine.h"

namespace Tavrix {
class BuildingPositions;
}

namespace Tavrix::Scene {

struct MapLevelLayout {
  std::string theme;                    // "meadow", "harbor", ...
  std::array<engine::PointF, 5> plots;  // base centre of each building
  std::vector<engine::PointF> digs;     // dig spots of a raid
};

// A building picture is this size, its base this far above its bottom edge.
inline constexpr float BUILDING_SIZE = 480;
inline constexpr float BUILDING_BASE = BUILDING_SIZE * 44.0f / 512.0f;
// A building slot's node sits at the middle of its building, this far above
// the base: the upgrade effect, the target and the star start there.
inline constexpr float SLOT_RISE = 195;

const std::vector<MapLevelLayout>& MapLevelLayouts();
// "map_level_" + theme.
std::string LevelTemplateName(const MapLevelLayout& layout);
// The slot positions (plot + SLOT_RISE) of every template.
void PublishBuildingPositions(BuildingPositions& positions);

}  // namespace Tavrix::Scene
