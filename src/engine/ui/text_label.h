#pragma once
// UTF-8 text laid out in its node's rectangle with a TextStyle (size in
// reference units, colour, alignment, wrapping, outline or shadow). Sizes are
// scaled to window pixels when drawn. Not a raycast target unless asked.
// With a minimum font size, a text too big for its rectangle shrinks (down
// to that size) until it fits: long numbers stay inside their pill.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/draw_target.h"

namespace engine {

class TextLabel : public Component {
 public:
  // Adds the widget's field to the scene dump (see scene_dump.h).
  TextLabel();
  explicit TextLabel(std::string text, TextStyle style = {}) : _text(std::move(text)), _style(style) {}

  const std::string& Text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  const TextStyle& Style() const { return _style; }
  void SetStyle(const TextStyle& style) { _style = style; }
  Color GetColor() const { return _style.color; }
  void SetColor(Color color) { _style.color = color; }
  void SetFontSize(float size) { _style.size = size; }
  void SetAlignment(HAlign h, VAlign v) {
    _style.h_align = h;
    _style.v_align = v;
  }
  // 0 (the default) never shrinks.
  float MinFontSize() const { return _min_size; }
  void SetMinFontSize(float size) { _min_size = size; }
  // The font size (reference units) the text is drawn at in a box of `box`
  // reference units, measured with `target`'s fonts.
  float FittedFontSize(IDrawTarget& target, SizeF box, float pixel_scale) const;
  bool RaycastTarget() const { return _raycast; }
  void SetRaycastTarget(bool raycast) { _raycast = raycast; }

  void Draw(const DrawContext& context) const override;
  bool IsRaycastTarget() const override { return _raycast; }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<TextLabel>(*this); }

 private:
  std::string _text;
  TextStyle _style;
  bool _raycast = false;
  float _min_size = 0;
};

}  // namespace engine
