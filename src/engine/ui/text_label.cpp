#include "engine/ui/text_label.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/canvas.h"
#include "engine/scene/draw_context.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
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


// Where a label's text is drawn (shrunk to fit where it may): its size in
// the node's units and its rectangle in script coordinates; nothing when it
// cannot be measured (no renderer's fonts) or there is no text.
struct TextExtent {
  SizeF size;
  RectF script;
};
std::optional<TextExtent> MeasureLabel(const TextLabel& label) {
  const Node& node = label.GetNode();
  const Scene& scene = node.GetScene();
  IDrawTarget* target = scene.MeasureTarget();
  const RectF box = node.Rect();
  if (target == nullptr || label.Text().empty() || box.w < 1 || box.h < 1) return std::nullopt;
  const float pixel_scale = std::fabs(node.LocalToWorld().ScaleFactors().y) * scene.GetCanvas().Scale();
  if (!(pixel_scale > 0)) return std::nullopt;
  TextStyle style = label.Style();
  const float fitted = label.FittedFontSize(*target, {box.w, box.h}, pixel_scale);
  const float ratio = style.size > 0 ? fitted / style.size : 1;
  style.size = fitted * pixel_scale;
  style.outline *= ratio * pixel_scale;
  style.shadow *= ratio * pixel_scale;
  const SizeF measured = target->MeasureText(label.Text(), style, box.w * pixel_scale);
  TextExtent extent;
  extent.size = {measured.w / pixel_scale, measured.h / pixel_scale};
  const float w = std::min(extent.size.w, box.w), h = std::min(extent.size.h, box.h);
  // Placed in the box as the label aligns it (local y grows upwards).
  const float x = style.h_align == HAlign::Left    ? box.x
                  : style.h_align == HAlign::Right ? box.x + box.w - w
                                                   : box.x + (box.w - w) / 2;
  const float y = style.v_align == VAlign::Top      ? box.y + box.h - h
                  : style.v_align == VAlign::Bottom ? box.y
                                                    : box.y + (box.h - h) / 2;
  const Affine2D world = node.LocalToWorld();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const PointF corner : {PointF{x, y}, PointF{x + w, y}, PointF{x, y + h}, PointF{x + w, y + h}}) {
    const PointF p = world.Apply(corner);
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  extent.script = {x0, Canvas::REFERENCE_HEIGHT - y1, x1 - x0, y1 - y0};
  return extent;
}

float Rounded(float v) { return std::round(v * 10) / 10; }

void AddMeasuredTextDumpFields() {
  AddSceneDumpField("TextRect", 11, [](const Node& node) -> std::optional<nlohmann::ordered_json> {
    const auto* label = node.GetComponent<TextLabel>();
    const auto extent = label != nullptr ? MeasureLabel(*label) : std::nullopt;
    if (!extent) return std::nullopt;
    const RectF& t = extent->script;
    return nlohmann::ordered_json{Rounded(t.x), Rounded(t.y), Rounded(t.w), Rounded(t.h)};
  });
  AddSceneDumpField("Overflow", 12, [](const Node& node) -> std::optional<nlohmann::ordered_json> {
    const auto* label = node.GetComponent<TextLabel>();
    const auto extent = label != nullptr ? MeasureLabel(*label) : std::nullopt;
    if (!extent) return std::nullopt;
    // A line's height includes the font's line gap, which may hang a little
    // past a tight box without any glyph leaving it; text is drawn in whole
    // pixels, so a part of a pixel over is no overflow.
    const RectF box = node.Rect();
    const float pixel = std::fabs(node.LocalToWorld().ScaleFactors().y) * node.GetScene().GetCanvas().Scale();
    const float slack = pixel > 0 ? std::max(1.f, 1 / pixel) : 1.f;
    if (extent->size.w <= box.w + slack && extent->size.h <= box.h * 1.1f + slack) return std::nullopt;
    return nlohmann::ordered_json{Rounded(extent->size.w), Rounded(extent->size.h)};
  });
}

void AddTextLabelDumpField() {
  AddSceneDumpFieldOnce<TextLabel>("Text", 10, [](const TextLabel& l) { return l.Text(); });
  static const bool measured = (AddMeasuredTextDumpFields(), true);
  (void)measured;
}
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
