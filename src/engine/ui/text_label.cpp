#include "engine/ui/text_label.h"

#include "engine/scene/draw_context.h"

namespace engine {

void TextLabel::Draw(const DrawContext& context) const {
  if (_text.empty()) return;
  TextStyle style = _style;
  float scale = context.PixelScale();
  style.size *= scale;
  style.outline *= scale;
  style.shadow *= scale;
  style.color = context.Tint(style.color);
  style.outline_color = context.Tint(style.outline_color);
  style.shadow_color = context.Tint(style.shadow_color);
  if (style.color.a == 0 || style.size <= 0) return;
  // The box carries the same (tinted) colour as the style.
  context.Target().DrawText(_text, style, context.Quad(context.Rect(), _style.color));
}

}  // namespace engine
