#include "engine/scene/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace engine {
namespace {

// Opaque commands smaller than this are not looked at as covers.
constexpr float MIN_COVER_PIXELS = 64 * 64;

// A rectangle of whole pixels, [x0, x1) x [y0, y1).
struct PixelBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  bool Contains(const PixelBox& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
  PixelBox Intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

// The pixels a clip rectangle lets through, as the renderer rounds it.
PixelBox ClipPixels(const RectF& c) {
  return {std::round(c.x), std::round(c.y), std::round(c.x + c.w), std::round(c.y + c.h)};
}

// Every pixel a quad may touch, turned any way: its bounding box grown by
// `margin` and a pixel on each side, in whole pixels.
PixelBox Reach(const DrawQuad& q, float margin) {
  const float a = q.rotation * std::numbers::pi_v<float> / 180.f;
  const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  const float hw = 0.5f * (q.size.w * c + q.size.h * s) + margin;
  const float hh = 0.5f * (q.size.w * s + q.size.h * c) + margin;
  return {std::floor(q.center.x - hw) - 1, std::floor(q.center.y - hh) - 1, std::ceil(q.center.x + hw) + 1,
          std::ceil(q.center.y + hh) + 1};
}

// The pixels an unturned quad fills whichever way a renderer rounds it:
// SDL's software renderer truncates the position and the size, accelerated
// renderers fill the pixels whose centres fall inside; only the pixels both
// fill count.
PixelBox Fills(const DrawQuad& q) {
  const float x = q.center.x - q.size.w / 2, y = q.center.y - q.size.h / 2;
  const float soft_x1 = std::trunc(x) + std::trunc(q.size.w), soft_y1 = std::trunc(y) + std::trunc(q.size.h);
  return {std::ceil(x), std::ceil(y), std::min(soft_x1, std::ceil(x + q.size.w - 0.5f)),
          std::min(soft_y1, std::ceil(y + q.size.h - 0.5f))};
}

}  // namespace

bool DrawList::Command::SameDrawing(const Command& o) const {
  if (kind != o.kind || idle_rate != o.idle_rate) return false;
  switch (kind) {
    case Kind::Rect:
      return quad == o.quad;
    case Kind::Picture:
      return quad == o.quad && fill == o.fill && name == o.name;
    case Kind::Sliced:
      return quad == o.quad && border == o.border && border_pixels == o.border_pixels && name == o.name;
    case Kind::Text:
      return quad == o.quad && style == o.style && name == o.name;
    case Kind::PushClip:
      return clip == o.clip;
    case Kind::PopClip:
      return true;
  }
  return false;
}

void DrawList::Reset() {
  _size = 0;
  _clips.clear();
  _idle_rate = 0;
  _covers = false;
}

DrawList::Command& DrawList::Add(Kind kind) {
  if (_size == _commands.size()) _commands.emplace_back();
  Command& c = _commands[_size++];
  c.kind = kind;
  c.idle_rate = _idle_rate;
  c.hidden = false;
  c.in_sight = true;
  return c;
}

void DrawList::Sight(Command& c) {
  const SizeF size = PixelSize();
  PixelBox box{0, 0, size.w, size.h};
  if (!_clips.empty()) box = box.Intersect(ClipPixels(_clips.back()));
  const float margin = c.kind == Kind::Text ? std::max(c.quad.size.w, c.quad.size.h) : 0.f;
  c.in_sight = !Reach(c.quad, margin).Intersect(box).Empty();
}

void DrawList::DrawRect(const DrawQuad& quad) {
  Command& c = Add(Kind::Rect);
  c.quad = quad;
  Sight(c);
}

void DrawList::DrawPicture(std::string_view picture, const DrawQuad& quad, const Fill& fill) {
  Command& c = Add(Kind::Picture);
  c.quad = quad;
  c.fill = fill;
  c.name.assign(picture);
  Sight(c);
}

void DrawList::DrawPictureSliced(std::string_view picture, const DrawQuad& quad, float border, float border_pixels) {
  Command& c = Add(Kind::Sliced);
  c.quad = quad;
  c.border = border;
  c.border_pixels = border_pixels;
  c.name.assign(picture);
  Sight(c);
}

void DrawList::DrawText(std::string_view utf8, const TextStyle& style, const DrawQuad& box) {
  Command& c = Add(Kind::Text);
  c.quad = box;
  c.style = style;
  c.name.assign(utf8);
  Sight(c);
}

void DrawList::PushClip(const RectF& pixels) {
  RectF clip = pixels;
  if (!_clips.empty()) {
    const RectF& o = _clips.back();
    const float x0 = std::max(clip.x, o.x), y0 = std::max(clip.y, o.y);
    const float x1 = std::min(clip.x + clip.w, o.x + o.w), y1 = std::min(clip.y + clip.h, o.y + o.h);
    clip = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  _clips.push_back(clip);
  Add(Kind::PushClip).clip = pixels;
}

void DrawList::PopClip() {
  if (!_clips.empty()) _clips.pop_back();
  Add(Kind::PopClip);
}

DrawList::Difference DrawList::Compare(const DrawList& shown) const {
  // The commands at the full rate must match one for one; then those of
  // slow animations.
  Difference d;
  const auto matches = [&](bool slow) {
    size_t i = 0, j = 0;
    const auto skip = [slow](const std::vector<Command>& list, size_t size, size_t& k) {
      while (k < size && (!list[k].in_sight || (list[k].idle_rate > 0) != slow)) ++k;
    };
    for (;;) {
      skip(_commands, _size, i);
      skip(shown._commands, shown._size, j);
      if (i == _size || j == shown._size) return i == _size && j == shown._size;
      if (!_commands[i].SameDrawing(shown._commands[j])) return false;
      ++i;
      ++j;
    }
  };
  if (!matches(false)) {
    d.same = false;
    d.full = true;
    return d;
  }
  if (matches(true)) return d;
  d.same = false;
  for (size_t i = 0; i < _size; ++i)
    if (_commands[i].in_sight) d.idle_rate = std::max(d.idle_rate, _commands[i].idle_rate);
  for (size_t j = 0; j < shown._size; ++j)
    if (shown._commands[j].in_sight) d.idle_rate = std::max(d.idle_rate, shown._commands[j].idle_rate);
  return d;
}

namespace {

float Area(const PixelBox& b) { return b.Empty() ? 0.f : (b.x1 - b.x0) * (b.y1 - b.y0); }

PixelBox Union(const PixelBox& a, const PixelBox& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Joins boxes into at most `most` parts: boxes whose union costs little
// more than both apart become one; then, while there are too many, the
// pair whose union grows least.
std::vector<PixelBox> JoinParts(std::vector<PixelBox> boxes, size_t most) {
  // Many changes (a swipe moves everything): one part, at little cost.
  if (boxes.size() > 32) {
    for (size_t i = 1; i < boxes.size(); ++i) boxes[0] = Union(boxes[0], boxes[i]);
    boxes.resize(1);
  }
  const auto growth = [](const PixelBox& a, const PixelBox& b) { return Area(Union(a, b)) - Area(a) - Area(b); };
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < boxes.size() && !joined; ++i) {
      for (size_t j = i + 1; j < boxes.size() && !joined; ++j) {
        if (growth(boxes[i], boxes[j]) > 0.25f * (Area(boxes[i]) + Area(boxes[j]))) continue;
        boxes[i] = Union(boxes[i], boxes[j]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
    }
  }
  while (boxes.size() > most) {
    size_t bi = 0, bj = 1;
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        if (growth(boxes[i], boxes[j]) < growth(boxes[bi], boxes[bj])) bi = i, bj = j;
    boxes[bi] = Union(boxes[bi], boxes[bj]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bj));
  }
  return boxes;
}

}  // namespace

std::optional<std::vector<RectF>> DrawList::Damage(const DrawList& shown) const {
  if (_size != shown._size) return std::nullopt;
  const SizeF size = PixelSize();
  std::vector<PixelBox> clips{{0, 0, std::ceil(size.w), std::ceil(size.h)}};
  std::vector<PixelBox> boxes;
  const auto add = [&](const Command& c) {
    if (!c.in_sight) return;
    float margin = 0;
    if (c.kind == Kind::Text) {
      // Text runs past its box by what it measures beyond it (outline and
      // shadow included), and a pixel or two of rounding.
      const SizeF text = _measure->MeasureText(c.name, c.style, c.quad.size.w);
      margin = std::max({0.f, text.w - c.quad.size.w, text.h - c.quad.size.h}) + 2;
    }
    const PixelBox box = Reach(c.quad, margin).Intersect(clips.back());
    if (!box.Empty()) boxes.push_back(box);
  };
  for (size_t i = 0; i < _size; ++i) {
    const Command& now = _commands[i];
    const Command& then = shown._commands[i];
    if (now.kind != then.kind) return std::nullopt;
    if (now.kind == Kind::PushClip) {
      // A moved clip changes what every command inside it shows.
      if (now.clip != then.clip) return std::nullopt;
      clips.push_back(clips.back().Intersect(ClipPixels(now.clip)));
      continue;
    }
    if (now.kind == Kind::PopClip) {
      if (clips.size() > 1) clips.pop_back();
      continue;
    }
    if (now.in_sight == then.in_sight && (!now.in_sight || now.SameDrawing(then))) continue;
    add(now);
    add(then);
  }
  std::vector<RectF> parts;
  for (const PixelBox& b : JoinParts(std::move(boxes), MAX_DAMAGE_PARTS))
    parts.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
  return parts;
}

void DrawList::HideCovered() {
  const SizeF size = PixelSize();
  const PixelBox window{0, 0, std::floor(size.w), std::floor(size.h)};
  // Each command's reach (what it may touch) and, for opaque ones, the
  // pixels it surely fills, both inside the clip in force and the window.
  std::vector<PixelBox> reach(_size);
  std::vector<PixelBox> fills(_size);
  std::vector<bool> candidate(_size, false);
  std::vector<PixelBox> clips{window};
  for (size_t i = 0; i < _size; ++i) {
    Command& c = _commands[i];
    c.hidden = false;
    switch (c.kind) {
      case Kind::PushClip:
        clips.push_back(clips.back().Intersect(ClipPixels(c.clip)));
        continue;
      case Kind::PopClip:
        if (clips.size() > 1) clips.pop_back();
        continue;
      default:
        break;
    }
    // Text may run past its box (the renderer allows as much again).
    const float margin = c.kind == Kind::Text ? std::max(c.quad.size.w, c.quad.size.h) : 0.f;
    reach[i] = Reach(c.quad, margin).Intersect(clips.back());
    const bool unturned = c.quad.rotation == 0 && c.quad.color.a == 255;
    const bool may_cover = unturned && (c.kind == Kind::Rect ||
                                        (c.kind == Kind::Picture && !c.name.empty() &&
                                         (c.fill.method == FillMethod::None || c.fill.amount >= 1)));
    if (!may_cover) continue;
    fills[i] = Fills(c.quad).Intersect(clips.back());
    // Small ones hide little.
    const PixelBox& f = fills[i];
    candidate[i] = !f.Empty() && (f.x1 - f.x0) * (f.y1 - f.y0) >= MIN_COVER_PIXELS;
  }
  // From the top down: a command under a cover met above it is hidden, and
  // a picture hidden so is not asked whether it is opaque (all it could
  // cover is under that cover too). Only pictures in sight are asked.
  _covers = false;
  std::vector<PixelBox> covers;
  for (size_t i = _size; i-- > 0;) {
    Command& c = _commands[i];
    if (c.kind == Kind::PushClip || c.kind == Kind::PopClip) continue;
    // Out of sight is left to the target, which may still prepare it.
    if (!reach[i].Empty() &&
        std::any_of(covers.begin(), covers.end(), [&](const PixelBox& cover) { return cover.Contains(reach[i]); })) {
      c.hidden = true;
      continue;
    }
    if (!candidate[i]) continue;
    if (c.kind == Kind::Picture && !PictureOpaque(c.name, c.quad)) continue;
    covers.push_back(fills[i]);
    if (fills[i].Contains(window)) _covers = true;
  }
}

size_t DrawList::HiddenCount() const {
  size_t n = 0;
  for (size_t i = 0; i < _size; ++i) n += _commands[i].hidden ? 1 : 0;
  return n;
}

void DrawList::Replay(IDrawTarget& target) const {
  for (size_t i = 0; i < _size; ++i) {
    const Command& c = _commands[i];
    if (c.hidden) continue;
    switch (c.kind) {
      case Kind::Rect:
        target.DrawRect(c.quad);
        break;
      case Kind::Picture:
        target.DrawPicture(c.name, c.quad, c.fill);
        break;
      case Kind::Sliced:
        target.DrawPictureSliced(c.name, c.quad, c.border, c.border_pixels);
        break;
      case Kind::Text:
        target.DrawText(c.name, c.style, c.quad);
        break;
      case Kind::PushClip:
        target.PushClip(c.clip);
        break;
      case Kind::PopClip:
        target.PopClip();
        break;
    }
  }
}

}  // namespace engine
