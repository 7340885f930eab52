#pragma once
// A picture (or, with no picture name, a plain coloured rectangle) filling
// its node's rectangle, with a tint colour, a partial fill and a raycast
// flag (whether it catches pointer presses; off by default, so decorative
// art never swallows taps or swipes: a backdrop or a tap surface turns it on).
// A sliced image keeps its picture's corners (border of the picture's own
// units) at a fixed drawn size and stretches the rest (9-slice panels); a
// preserve-aspect image fits the picture inside its rectangle, centred.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/draw_target.h"

namespace engine {

class Image : public Component {
 public:
  // Adds the widget's field to the scene dump (see scene_dump.h).
  Image();
  explicit Image(std::string picture) : _picture(std::move(picture)) {}

  const std::string& Picture() const { return _picture; }
  void SetPicture(std::string picture) { _picture = std::move(picture); }
  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  FillMethod GetFillMethod() const { return _fill_method; }
  void SetFillMethod(FillMethod method) { _fill_method = method; }
  float FillAmount() const { return _fill_amount; }
  // Clamped to 0..1 (non-finite values count as 0).
  void SetFillAmount(float amount);
  bool RaycastTarget() const { return _raycast; }
  void SetRaycastTarget(bool raycast) { _raycast = raycast; }
  // 9-slice: `picture_border` in the picture's own units (its viewBox),
  // drawn as `drawn_border` reference units; 0 turns slicing off.
  void SetSlice(float picture_border, float drawn_border) {
    _slice_source = picture_border;
    _slice_drawn = drawn_border;
  }
  bool IsSliced() const { return _slice_source > 0 && _slice_drawn > 0; }
  bool PreserveAspect() const { return _preserve_aspect; }
  void SetPreserveAspect(bool preserve) { _preserve_aspect = preserve; }

  void Draw(const DrawContext& context) const override;
  bool IsRaycastTarget() const override { return _raycast; }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

 private:
  std::string _picture;
  Color _color;
  FillMethod _fill_method = FillMethod::None;
  float _fill_amount = 1;
  bool _raycast = false;
  bool _preserve_aspect = false;
  float _slice_source = 0, _slice_drawn = 0;
};

}  // namespace engine
