#pragma once
// A map asset: its name, the level template that draws it and its buildings,
// each with its ordered upgrade levels. Pictures and templates are referenced
// by the names they are registered under in the scene content.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/record_fields.h"

namespace Tavrix {

struct Map {
  struct Building {
    struct Upgrade {
      int32_t Level = 0;     // 1 for the first upgrade
      int32_t Price = 0;     // coins to buy (or repair) this level
      std::string Sprite;    // picture of the building at this level
      std::string Template;  // scene object drawn instead of the picture; may be empty

      static constexpr auto Fields() {
        return std::tuple{engine::Field("Level", &Upgrade::Level), engine::Field("Price", &Upgrade::Price),
                          engine::Field("Sprite", &Upgrade::Sprite), engine::Field("Template", &Upgrade::Template)};
      }
    };

    std::string Name;
    std::vector<Upgrade> Upgrades;

    static constexpr auto Fields() {
      return std::tuple{engine::Field("Name", &Building::Name), engine::Field("Upgrades", &Building::Upgrades)};
    }
  };

  std::string Name;
  std::string LevelHelper;          // the MapLevelHelper template that draws this map
  std::vector<Building> Buildings;  // building number = index; at most five

  static constexpr auto Fields() {
    return std::tuple{engine::Field("Name", &Map::Name), engine::Field("LevelHelper", &Map::LevelHelper),
                      engine::Field("Buildings", &Map::Buildings)};
  }
};

}  // namespace Tavrix
