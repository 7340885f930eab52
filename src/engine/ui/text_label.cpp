#include "engine/ui/text_label.h"

#include "engine/scene/draw_context.h"
#include "engine/scene/scene_dump.h"

namespace engine {

namespace {

void AddTextLabelDumpField() { AddSceneDumpFieldOnce<TextLabel>("text", 10, [](const TextLabel& l) { return l.Text(); }); }
// Also when the program loads: a widget made by another constructor (or a
// copy) does not pass through the one below.
const bool TEXT_LABEL_DUMP_FIELD = (AddTextLabelDumpField(), true);

}  // namespace

TextLabel::TextLabel() { AddTextLabelDumpField(); }

float TextLabel::FittedFontSize(IDrawTarget& target, SizeF box, float pixel_scale) const {
  if (!(_min_size > 0) || _min_size >= _style.size || _text.empty() || !(pixel_scale > 0)) return _style.size;
  auto fits = [&](float size) {
    TextStyle style = _style;
    const float ratio = size / _style.size;
    style.size = size * pixel_scale;
    style.outline *= ratio * pixel_scale;
    style.shadow *= ratio * pixel_scale;
    const SizeF measured = target.MeasureText(_text, style, box.w * pixel_scale);
    return measured.w <= box.w * pixel_scale + 0.5f && measured.h <= box.h * pixel_scale + 0.5f;
  };
  if (fits(_style.size)) return _style.size;
  if (!fits(_min_size)) return _min_size;
  float low = _min_size, high = _style.size;
  for (int step = 0; step < 8; ++step) {
    const float mid = (low + high) / 2;
    (fits(mid) ? low : high) = mid;
  }
  return low;
}

void TextLabel::Draw(const DrawContext& context) const {
  if (_text.empty()) return;
  TextStyle style = _style;
  float scale = context.PixelScale();
  if (_min_size > 0) {
    const float fitted = FittedFontSize(context.Target(), {context.Rect().w, context.Rect().h}, scale);
    const float ratio = fitted / _style.size;
    style.size = fitted;
    style.outline *= ratio;
    style.shadow *= ratio;
  }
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
