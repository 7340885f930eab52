#pragma once
// Where the drawing of each building picture lies on its canvas. Every level
// of a building is drawn at one scale, so its first levels cover a small part
// of the picture; FitBuildingPicture sizes and places an image so that the
// drawing itself fills a frame.

#include <optional>
#include <string>

#include "engine/scene/draw_target.h"

namespace engine {
class Image;
}

namespace Tavrix::Scene {

// Fractions of the picture, y down.
struct PictureBounds {
  float left = 0, top = 0, right = 1, bottom = 1;
};

// None for a picture the table does not know.
std::optional<PictureBounds> BuildingPictureBounds(const std::string& picture);

// Centres the image's drawing in its parent and scales it to fill `fill` of
// the parent's `frame`; a picture the table does not know is fitted by its
// whole canvas.
void FitBuildingPicture(engine::Image& image, engine::SizeF frame, float fill = 0.9f);

}  // namespace Tavrix::Scene
