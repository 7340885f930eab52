#pragma once
// The map manager's settings record (MapManager::Settings): every map in
// play order and the picture of a building broken down to level 0.

#include <string>
#include <tuple>
#include <vector>

#include "engine/data/record_fields.h"
#include "map/map.h"

namespace Tavrix {

struct MapManagerSettings {
  struct MapSettings {
    Tavrix::Map Map;
    std::string GlobalMapSprite;  // the map's picture in the map carousel

    static constexpr auto Fields() {
      return std::tuple{engine::Field("Map", &MapSettings::Map),
                        engine::Field("GlobalMapSprite", &MapSettings::GlobalMapSprite)};
    }
  };

  std::vector<MapSettings> Maps;  // map index = position
  std::string DestroyedSprite;

  // The first problem found, as "<field path>: <problem>" (empty when the
  // record is fit to play): no maps, a map without a name, without buildings
  // or with more than five, a building without upgrades, upgrade levels not
  // numbered 1..N in order, a negative price.
  std::string Validate() const;

  static constexpr auto Fields() {
    return std::tuple{engine::Field("Maps", &MapManagerSettings::Maps),
                      engine::Field("DestroyedSprite", &MapManagerSettings::DestroyedSprite)};
  }
};

}  // namespace Tavrix
