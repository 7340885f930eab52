#pragma once
// The SVG rasteriser reads a plain number in a gradient's bounding-box
// coordinates (x1="0" x2="1", the default gradientUnits) as user-space
// pixels, so the whole gradient collapses to its last stop. Written as the
// same fraction in percent ("100%") it is drawn as the file means it. This
// rewrites those coordinates of every linear and radial gradient that does
// not use userSpaceOnUse (nor take another's settings by href); everything
// else is left as it stands.

#include <string>

namespace engine {

std::string BoundingBoxGradientsInPercent(std::string svg);

}  // namespace engine
