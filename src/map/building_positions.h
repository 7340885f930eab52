#pragma once
// Where the building slots of every level template stand, known without an
// instance of the template: the level prefabs publish their slots here and
// MapManager::GetBuildingPosition reads them (the star of a purchase flies
// from there, even when the map has just changed and the new level is not
// drawn yet).
//
// A position is the slot's local position in its level's root, canvas
// units with y up; the level root covers the map screen, its pivot at the
// bottom-left corner.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"

namespace Tavrix {

class IBuildingPositions {
 public:
  virtual ~IBuildingPositions() = default;
  // None for an unknown template or a slot number it does not have.
  virtual std::optional<engine::PointF> Find(std::string_view levelTemplate, int buildNum) const = 0;
};

class BuildingPositions final : public IBuildingPositions {
 public:
  // Replaces what `levelTemplate` published before.
  void Publish(std::string levelTemplate, std::vector<engine::PointF> slots);
  std::optional<engine::PointF> Find(std::string_view levelTemplate, int buildNum) const override;

 private:
  std::unordered_map<std::string, std::vector<engine::PointF>> _slots;
};

}  // namespace Tavrix
