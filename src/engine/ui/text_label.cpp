#include "engine/ui/text_label.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/scene/draw_context.h"
#include "engine/scene/scene_dump.h"

namespace engine {

namespace {

// The widest single word of `text` at `style` (lines not wrapped): a wrapped
// text fits only if no word has to break between its characters.
std::string WidestWord(IDrawTarget& target, std::string_view text, TextStyle style) {
  style.wrap = false;
  std::string_view widest;
  float widest_w = -1;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find_first_of(" \n", start), text.size());
    const std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    const float w = target.MeasureText(word, style, 0).w;
    if (w > widest_w) {
      widest_w = w;
      widest = word;
    }
  }
  return std::string(widest);
}

void AddTextLabelDumpField() { AddSceneDumpFieldOnce<TextLabel>("text", 10, [](const TextLabel& l) { return l.Text(); }); }
// Also when the program loads: a widget made by another constructor (or a
// copy) does not pass through the one below.
const bool TEXT_LABEL_DUMP_FIELD = (AddTextLabelDumpField(), true);

}  // namespace

TextLabel::TextLabel() { AddTextLabelDumpField(); }

float TextLabel::FittedFontSize(IDrawTarget& target, SizeF box, float pixel_scale) const {
  if (!(_min_size > 0) || _min_size >= _style.size || _text.empty() || !(pixel_scale > 0)) return _style.size;
  const std::string word = _style.wrap ? WidestWord(target, _text, _style) : std::string();
  auto fits = [&](float size) {
    TextStyle style = _style;
    const float ratio = size / _style.size;
    style.size = size * pixel_scale;
    style.outline *= ratio * pixel_scale;
    style.shadow *= ratio * pixel_scale;
    const float width = box.w * pixel_scale + 0.5f;
    const SizeF measured = target.MeasureText(_text, style, box.w * pixel_scale);
    if (measured.w > width || measured.h > box.h * pixel_scale + 0.5f) return false;
    if (word.empty()) return true;
    // A pixel of room: the line breaker measures at whole pixels.
    style.wrap = false;
    return target.MeasureText(word, style, 0).w + 1 <= box.w * pixel_scale;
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
