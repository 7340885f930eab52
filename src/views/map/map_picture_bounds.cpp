#include "views/map/map_picture_bounds.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "engine/scene/node.h"
#include "engine/ui/image.h"

namespace Tavrix::Scene {
namespace {

const std::unordered_map<std::string_view, PictureBounds>& Table() {
  static const std::unordered_map<std::string_view, PictureBounds> table{
#include "views/map/map_picture_bounds.inc"
  };
  return table;
}

}  // namespace

std::optional<PictureBounds> BuildingPictureBounds(const std::string& picture) {
  const auto found = Table().find(picture);
  if (found == Table().end()) return std::nullopt;
  return found->second;
}

void FitBuildingPicture(engine::Image& image, engine::SizeF frame, float fill) {
  engine::Node& node = image.GetNode();
  image.SetPreserveAspect(true);
  const std::optional<PictureBounds> bounds = BuildingPictureBounds(image.Picture());
  const float w = bounds ? bounds->right - bounds->left : 1;
  const float h = bounds ? bounds->bottom - bounds->top : 1;
  if (w <= 0 || h <= 0) return;  // a broken table entry: left as the scene sized it
  // The pictures are square: one side for the whole canvas.
  const float side = std::min(frame.w * fill / w, frame.h * fill / h);
  const float cx = bounds ? (bounds->left + bounds->right) / 2 : 0.5f;
  const float cy = bounds ? (bounds->top + bounds->bottom) / 2 : 0.5f;
  // Moves the drawing's centre (y down on the canvas, y up here) to the frame's.
  node.SetFixed({0.5f, 0.5f}, {side, side}, {(0.5f - cx) * side, (cy - 0.5f) * side});
}

}  // namespace Tavrix::Scene
