#pragma once
// What the scene asks of a renderer: coloured quads, pictures and text at
// window pixel positions, nested clip rectangles. The scene walks its nodes in
// hierarchy order and calls these; the SDL renderer implements them, and tests
// can record them.

#include <cstdint>
#include <string_view>

#include "engine/base/geometry.h"

namespace engine {

// A rectangle placed in the window: its centre, its unrotated size and a
// rotation about the centre (degrees, counter-clockwise positive, as the
// scene's local rotation).
struct DrawQuad {
  PointF center;
  SizeF size;
  float rotation = 0;
  Color color;  // tint; alpha already includes every parent's alpha
  // Mirrored left-right (a negative scale on one axis): pictures are flipped
  // about the quad's vertical centre line before the rotation.
  bool flip_x = false;
  friend bool operator==(const DrawQuad&, const DrawQuad&) = default;
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

// Partial drawing of a picture: Horizontal fills from the left, Vertical
// from the bottom, Radial clockwise from the top, `amount` in [0, 1].
struct Fill {
  FillMethod method = FillMethod::None;
  float amount = 1;
  friend bool operator==(const Fill&, const Fill&) = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 32;  // pixel height of the font
  Color color;
  HAlign h_align = HAlign::Center;
  VAlign v_align = VAlign::Middle;
  bool wrap = true;  // break lines at the box width (explicit "\n" always breaks)
  bool bold = false;
  bool display = false;       // the rounded display face (titles, buttons, numbers); not for Cyrillic small letters
  bool display_body = false;  // body text in the display family where it reads well (not Cyrillic small letters)
  bool capitals = false;      // drawn in capital letters (engine::ToCapitals): the kit's buttons
  float outline = 0;          // outline thickness in pixels, 0 for none
  Color outline_color{0, 0, 0, 255};
  float shadow = 0;  // drop-shadow offset in pixels, 0 for none
  Color shadow_color{0, 0, 0, 160};
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

class IDrawTarget {
 public:
  virtual ~IDrawTarget() = default;
  // Size of the drawable area in pixels.
  virtual SizeF PixelSize() const = 0;
  virtual void DrawRect(const DrawQuad& quad) = 0;
  // `picture` names a picture of the assets (for example "coin" for
  // pictures/coin.svg); the renderer rasterises it at the drawn size. An
  // empty name stands for a plain rectangle in the quad's colour (a plain
  // image with a radial fill comes this way).
  virtual void DrawPicture(std::string_view picture, const DrawQuad& quad, const Fill& fill) = 0;
  // 9-slice drawing: the picture's corners (`border` of the picture's own
  // units on each side) keep their shape at `border_pixels`, the edges stretch
  // along one axis and the centre along both. The default stretches the whole
  // picture.
  virtual void DrawPictureSliced(std::string_view picture, const DrawQuad& quad, float border, float border_pixels) {
    (void)border;
    (void)border_pixels;
    DrawPicture(picture, quad, Fill{});
  }
  // True when the picture, drawn in `quad` untinted in alpha, sets every
  // pixel of the quad opaquely (what it covers cannot show through). The
  // default knows no picture.
  virtual bool PictureOpaque(std::string_view picture, const DrawQuad& quad) {
    (void)picture;
    (void)quad;
    return false;
  }
  // The picture's own size (an SVG's viewBox, a PNG's pixels); {0, 0} when
  // unknown.
  virtual SizeF PictureSize(std::string_view picture) {
    (void)picture;
    return {};
  }
  // Text laid out inside the quad's box with the style's alignment.
  virtual void DrawText(std::string_view utf8, const TextStyle& style, const DrawQuad& box) = 0;
  // Size in pixels of `utf8` as DrawText lays it out in a box `width` pixels
  // wide. The default is an estimate from the font size.
  virtual SizeF MeasureText(std::string_view utf8, const TextStyle& style, float width);
  // Clip rectangles nest: each push intersects with the current one.
  virtual void PushClip(const RectF& pixels) = 0;
  virtual void PopClip() = 0;
};

// A font-size estimate of a text's size (0.55 em per character, 1.2 em per
// line), for targets without fonts.
SizeF EstimateTextSize(std::string_view utf8, const TextStyle& style, float width);

}  // namespace engine
