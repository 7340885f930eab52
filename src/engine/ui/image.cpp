#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/draw_context.h"
#include "engine/scene/scene_dump.h"

namespace engine {

namespace {

void AddImageDumpField() { AddSceneDumpFieldOnce<Image>("Picture", 20, [](const Image& i) { return i.Picture(); }); }
// Also when the program loads: a widget made by another constructor (or a
// copy) does not pass through the one below.
const bool IMAGE_DUMP_FIELD = (AddImageDumpField(), true);

}  // namespace

Image::Image() { AddImageDumpField(); }

void Image::SetFillAmount(float amount) { _fill_amount = std::isfinite(amount) ? std::clamp(amount, 0.f, 1.f) : 0.f; }

void Image::Draw(const DrawContext& context) const {
  DrawQuad quad = context.Quad(context.Rect(), _color);
  if (quad.color.a == 0) return;
  if (_fill_method != FillMethod::None && _fill_amount <= 0) return;
  if (_picture.empty()) {
    if (_fill_method == FillMethod::None || _fill_amount >= 1) {
      context.Target().DrawRect(quad);
      return;
    }
    // A partial plain rectangle: the filled part only (radial falls back to
    // the whole rectangle's picture path of the renderer).
    RectF r = context.Rect();
    // Only the size shrinks, so the fill grows from the rectangle's origin: at 0.25 a bar 200 wide
    // draws its first 50 units.
    if (_fill_method == FillMethod::Horizontal)
      r.w *= _fill_amount;
    else if (_fill_method == FillMethod::Vertical)
      r.h *= _fill_amount;
    else {
      context.Target().DrawPicture("", quad, Fill{_fill_method, _fill_amount});
      return;
    }
    context.Target().DrawRect(context.Quad(r, _color));
    return;
  }
  if (IsSliced() && _fill_method == FillMethod::None) {
    context.Target().DrawPictureSliced(_picture, quad, _slice_source, _slice_drawn * context.PixelScale());
    return;
  }
  if (_preserve_aspect) {
    const SizeF natural = context.Target().PictureSize(_picture);
    const RectF r = context.Rect();
    if (natural.w > 0 && natural.h > 0 && r.w > 0 && r.h > 0) {
      // The smaller ratio makes both sides fit: a 100 by 50 picture in a 200 by 200 rectangle gets
      // scale 2, drawn 200 by 100 and shifted 50 in y.
      const float scale = std::min(r.w / natural.w, r.h / natural.h);
      const float w = natural.w * scale, h = natural.h * scale;
      quad = context.Quad({r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h}, _color);
    }
  }
  context.Target().DrawPicture(_picture, quad, Fill{_fill_method, _fill_amount});
}

}  // namespace engine
