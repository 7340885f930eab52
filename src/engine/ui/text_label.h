#pragma once
// UTF-8 text laid out in its node's rectangle with a TextStyle (size in
// reference units, colour, alignment, wrapping, outline or shadow). Sizes are
// scaled to window pixels when drawn. Not a raycast target unless asked.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/draw_target.h"

namespace engine {

class TextLabel : public Component {
 public:
  TextLabel() = default;
  explicit TextLabel(std::string text, TextStyle style = {}) : _text(std::move(text)), _style(style) {}

  const std::string& Text() const { return _text; }
  void SetText(std::string text) { _text = std::move(text); }
  const TextStyle& Style() const { return _style; }
  void SetStyle(const TextStyle& style) { _style = style; }
  Color GetColor() const { return _style.color; }
  void SetColor(Color color) { _style.color = color; }
  void SetFontSize(float size) { _style.size = size; }
  void SetAlignment(HAlign h, VAlign v) { _style.h_align = h; _style.v_align = v; }
  bool RaycastTarget() const { return _raycast; }
  void SetRaycastTarget(bool raycast) { _raycast = raycast; }

  void Draw(const DrawContext& context) const override;
  bool IsRaycastTarget() const override { return _raycast; }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<TextLabel>(*this); }

 private:
  std::string _text;
  TextStyle _style;
  bool _raycast = false;
};

}  // namespace engine
