/*
 * Walks the record depth-first, from maps to buildings to upgrades, and returns at the first
 * problem, so a record with several faults reports them one call at a time. Indices in the
 * returned path count from 0, while levels count from 1.
 */
#include "map/map_manager_settings.h"

#include <fmt/format.h>

namespace Tavrix {

std::string MapManagerSettings::Validate() const {
  if (Maps.empty()) return "Maps: no maps; at least one is needed";
  for (size_t i = 0; i < Maps.size(); ++i) {
    const Tavrix::Map& map = Maps[i].Map;
    const std::string path = fmt::format("Maps[{}].Map", i);
    if (map.Name.empty()) return path + ".Name: empty; every map needs a name";
    if (map.Buildings.empty()) return path + ".Buildings: no buildings; a map needs at least one";
    if (map.Buildings.size() > 5) {
      return fmt::format("{}.Buildings: {} buildings; a map holds at most 5", path, map.Buildings.size());
    }
    for (size_t j = 0; j < map.Buildings.size(); ++j) {
      const auto& upgrades = map.Buildings[j].Upgrades;
      if (upgrades.empty())
        return fmt::format("{}.Buildings[{}].Upgrades: no upgrades; at least one is needed", path, j);
      for (size_t k = 0; k < upgrades.size(); ++k) {
        const std::string upgrade = fmt::format("{}.Buildings[{}].Upgrades[{}]", path, j, k);
        // k counts from 0, so entry 0 must carry level 1. Levels 1, 3 stop at k = 1 with 3 found
        // and 2 expected; a repeated level or a start at 0 fails the same way.
        if (upgrades[k].Level != static_cast<int32_t>(k) + 1) {
          return fmt::format("{}.Level: {}; the levels of a building run 1, 2, ... in order, so {} was expected",
                             upgrade, upgrades[k].Level, k + 1);
        }
        if (upgrades[k].Price < 0) return fmt::format("{}.Price: {} is negative", upgrade, upgrades[k].Price);
      }
    }
  }
  return {};
}

}  // namespace Tavrix
