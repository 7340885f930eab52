#include "engine/platform/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/base/local_file.h"
#include "engine/base/log.h"
#include "engine/scene/draw_list.h"

namespace engine {
namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.f;

SDL_Color ToSdl(Color c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// Offset (dx, dy) from a centre turned by `degrees` counter-clockwise on a
// y-down screen.
SDL_FPoint Turn(float dx, float dy, float cos_a, float sin_a) {
  // With y pointing down, a positive angle must move a point on the right upwards: (10, 0) turned
  // by 90 degrees has cos 0 and sin 1 and becomes (0, -10).
  return SDL_FPoint{dx * cos_a + dy * sin_a, -dx * sin_a + dy * cos_a};
}

// SDL can start video successfully on a driver that shows nothing, so success alone does not mean
// there is a display.
bool IsNoDisplayDriver(const char* driver) {
  return driver == nullptr || SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::Open(const RendererOptions& options, std::string& error) {
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  const int width = std::max(1, options.width), height = std::max(1, options.height);
  if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error =
        options.headless
            ? fmt::format("cannot start SDL video: {}", SDL_GetError())
            : fmt::format(
                  "cannot open a window: no display is available ({}); run with --headless to play without a window",
                  SDL_GetError());
    return nullptr;
  }
  r->_video_started = true;
  if (options.headless) {
    r->_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r->_surface == nullptr) {
      error = fmt::format("cannot make a {} x {} drawing surface: {}", width, height, SDL_GetError());
      return nullptr;
    }
    r->_renderer = SDL_CreateSoftwareRenderer(r->_surface);
  } else {
    if (IsNoDisplayDriver(SDL_GetCurrentVideoDriver())) {
      error = fmt::format(
          "cannot open a window: no display is available (video driver '{}'); run with --headless to play without a "
          "window",
          SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none");
      return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE;
#if defined(__EMSCRIPTEN__)
    // The page sizes the canvas (the whole viewport); SDL takes that size
    // and draws at the screen's pixel density.
    flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    r->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags);
    if (r->_window == nullptr) {
      error = fmt::format("cannot open a window: {}; run with --headless to play without a window", SDL_GetError());
      return nullptr;
    }
    SDL_SetWindowMinimumSize(r->_window, 180, 320);
    r->_renderer = SDL_CreateRenderer(r->_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (r->_renderer == nullptr) {
      log::Warning("No accelerated renderer ({}); drawing in software", SDL_GetError());
      r->_renderer = SDL_CreateRenderer(r->_window, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (r->_renderer == nullptr) {
    error = fmt::format("cannot create a renderer: {}", SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(r->_renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  if (r->_window != nullptr && SDL_GetRendererInfo(r->_renderer, &info) == 0) {
    r->_no_canvas = (info.flags & SDL_RENDERER_ACCELERATED) == 0 || (info.flags & SDL_RENDERER_TARGETTEXTURE) == 0;
  }
#if defined(__EMSCRIPTEN__)
  // In the browser a kept canvas made each drawn frame cost about 18 ms
  // (median, Chromium's WebGL without a GPU) against under 1 ms drawn whole;
  // frames with nothing new are skipped there all the same.
  r->_no_canvas = true;
#endif
  IMG_Init(IMG_INIT_PNG);
  r->_pictures = std::make_unique<PictureLibrary>(r->_renderer, options.assets_dir);
  r->KeepRasters(DEFAULT_KEPT_WINDOW_AREAS);
  r->_text = TextRenderer::Open(r->_renderer, options.fonts, error);
  if (r->_text == nullptr) return nullptr;
  return r;
}

SdlRenderer::~SdlRenderer() {
  if (_canvas != nullptr) SDL_DestroyTexture(_canvas);
  _text.reset();
  _pictures.reset();
  if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
  if (_window != nullptr) SDL_DestroyWindow(_window);
  if (_surface != nullptr) SDL_FreeSurface(_surface);
  if (_video_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Nothing of the quad (turned any way, grown by `margin`) can reach the
// output or the current clip: drawing it would only rasterise pictures and
// text for nothing (screens off the window are drawn every frame).
bool SdlRenderer::OutOfSight(const DrawQuad& quad, float margin) const {
  RectF bounds{0, 0, 0, 0};
  if (!_clips.empty()) {
    bounds = _clips.back();
    if (bounds.w < 0.5f || bounds.h < 0.5f) return true;
  } else {
    const SizeF size = PixelSize();
    bounds = {0, 0, size.w, size.h};
  }
  // Turned, it reaches as far as its half diagonal.
  const float diagonal = 0.5f * std::hypot(quad.size.w, quad.size.h);
  const float reach_x = (quad.rotation == 0 ? 0.5f * quad.size.w : diagonal) + margin;
  const float reach_y = (quad.rotation == 0 ? 0.5f * quad.size.h : diagonal) + margin;
  // One that only touches the edge covers no pixel of it.
  return quad.center.x + reach_x <= bounds.x || quad.center.x - reach_x >= bounds.x + bounds.w ||
         quad.center.y + reach_y <= bounds.y || quad.center.y - reach_y >= bounds.y + bounds.h;
}

// Asked from SDL on each call, so a resized window takes effect at once.
SizeF SdlRenderer::PixelSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::DropClips() {
  if (_clips.empty()) return;
  if (!_warned_unbalanced)
    log::Warning("Renderer: {} clip rectangles were left pushed at the end of a frame", _clips.size());
  _warned_unbalanced = true;
  _clips.clear();
  ApplyClip();
}

SdlRenderer::Collected SdlRenderer::Collect(const DrawList& list) {
  Collected collected;
  _collect = &collected;
  list.Replay(*this);
  _collect = nullptr;
  return collected;
}

SdlRenderer::Warmed SdlRenderer::WarmPictures(DrawList& list) {
  const Collected all = Collect(list);
  // In rounds: what the frame shows while every large picture not made yet
  // is taken for opaque (a screen's background hides the bands behind it).
  // Each round makes what shows, and so learns whether it hides what is
  // under it; the last finds nothing more to make.
  Warmed warmed;
  _unmade_opaque = true;
  for (size_t made = 1; made > 0; warmed.now += made) {
    list.HideCovered();
    made = _pictures->Warm(Collect(list).in_sight);
  }
  _unmade_opaque = false;
  // The rest is made in the background; without it (headless) nothing
  // waits to be seen, so all is made now.
  warmed.ahead = _pictures->WarmInBackground(all.in_sight) + _pictures->WarmInBackground(all.out_of_sight);
  warmed.now += _pictures->Warm(all.in_sight) + _pictures->Warm(all.out_of_sight);
  return warmed;
}

void SdlRenderer::Clear(Color color) {
  DropClips();
  SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
  SDL_RenderClear(_renderer);
}

bool SdlRenderer::KeepCanvas() {
  if (_no_canvas) return false;
  const SizeF size = PixelSize();
  const int w = static_cast<int>(size.w), h = static_cast<int>(size.h);
  if (_canvas != nullptr) {
    int cw = 0, ch = 0;
    SDL_QueryTexture(_canvas, nullptr, nullptr, &cw, &ch);
    if (cw == w && ch == h) return true;
    DropCanvas();
  }
  _canvas = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(1, w),
                              std::max(1, h));
  if (_canvas == nullptr) {
    log::Warning("Renderer: no canvas texture ({}); every frame is drawn whole", SDL_GetError());
    _no_canvas = true;
    return false;
  }
  SDL_SetTextureBlendMode(_canvas, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(_canvas, SDL_ScaleModeNearest);
  return false;
}

bool SdlRenderer::CoverMostOfTheOutput(const std::vector<RectF>& parts) const {
  const SizeF size = PixelSize();
  float area = 0;
  for (const RectF& part : parts) area += part.w * part.h;
  return area >= WHOLE_FRAME_SHARE * size.w * size.h;
}

void SdlRenderer::DropCanvas() {
  if (_canvas == nullptr) return;
  SDL_DestroyTexture(_canvas);
  _canvas = nullptr;
}

bool SdlRenderer::DrawFrame(const DrawList& list, const std::vector<RectF>* parts,
                            const std::optional<Color>& clear) {
  DropClips();
  // A frame redrawn (nearly) whole, as a swipe's frames are, goes straight
  // out: through the canvas it would cost a copy of the window more. The
  // canvas then no longer holds the frame shown, so the next frame drawn in
  // parts is drawn whole into it first.
  const bool whole = parts == nullptr || CoverMostOfTheOutput(*parts);
  const bool kept = !whole && KeepCanvas() && _canvas_current;
  const bool on_canvas = !whole && _canvas != nullptr && SDL_SetRenderTarget(_renderer, _canvas) == 0;
  const bool partial = kept && on_canvas;
  _canvas_current = on_canvas;
  // Whatever a frame leaves pushed is dropped with one line.
  const auto replay = [&] {
    list.Replay(*this);
    if (_clips.size() > _frame_clips && !_warned_unbalanced) {
      log::Warning("Renderer: {} clip rectangles were left pushed at the end of a frame",
                   _clips.size() - _frame_clips);
      _warned_unbalanced = true;
    }
    _clips.clear();
  };
  if (partial) {
    _frame_clips = 1;
    for (const RectF& part : *parts) {
      _clips.assign(1, part);
      ApplyClip();
      if (clear) {
        const SDL_Rect rect{static_cast<int>(part.x), static_cast<int>(part.y), static_cast<int>(part.w),
                            static_cast<int>(part.h)};
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, clear->r, clear->g, clear->b, clear->a);
        SDL_RenderFillRect(_renderer, &rect);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
      }
      replay();
    }
    _frame_clips = 0;
  } else {
    ApplyClip();
    if (clear) {
      SDL_SetRenderDrawColor(_renderer, clear->r, clear->g, clear->b, clear->a);
      SDL_RenderClear(_renderer);
    }
    replay();
  }
  if (on_canvas) SDL_SetRenderTarget(_renderer, nullptr);
  ApplyClip();
  if (on_canvas) SDL_RenderCopy(_renderer, _canvas, nullptr, nullptr);
  return partial;
}

// Call once per frame: the caches measure how long something has been unused by counting these
// calls.
void SdlRenderer::Present() {
  SDL_RenderPresent(_renderer);
  _pictures->EndFrame();
  _text->EndFrame();
}

void SdlRenderer::KeepRasters(float window_areas) {
  const SizeF size = PixelSize();
  _pictures->SetRasterBudget(static_cast<size_t>(std::max(0.f, window_areas) * size.w * size.h * 4));
}

void SdlRenderer::Prepare(const PictureLibrary::View& view, Color color) {
  SDL_SetTextureColorMod(view.texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(view.texture, color.a);
  // An opaque raster drawn untinted in alpha covers what is below whether
  // blended or not; copying it is the cheaper path.
  SDL_SetTextureBlendMode(view.texture, view.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::PictureOpaque(std::string_view picture, const DrawQuad& quad) {
  if (picture.empty() || quad.size.w <= 0 || quad.size.h <= 0) return false;
  if (_unmade_opaque) {
    const PictureLibrary::View made = _pictures->Find(picture, quad.size);
    return made.texture == nullptr || made.opaque;
  }
  const PictureLibrary::View view = _pictures->Get(picture, quad.size);
  return view.texture != nullptr && view.opaque;
}

// A nested clip can only shrink the visible area: inside {0, 0, 100, 100}, pushing {80, 80, 50,
// 50} stores {80, 80, 20, 20}. Clips that do not overlap store an empty one, which still needs its
// PopClip().
void SdlRenderer::PushClip(const RectF& pixels) {
  RectF clip = pixels;
  if (!_clips.empty()) {
    const RectF& outer = _clips.back();
    float x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
    float x1 = std::min(clip.x + clip.w, outer.x + outer.w), y1 = std::min(clip.y + clip.h, outer.y + outer.h);
    clip = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  // Covers an outermost clip with a negative size, which the intersection above has not seen.
  clip.w = std::max(0.f, clip.w);
  clip.h = std::max(0.f, clip.h);
  _clips.push_back(clip);
  ApplyClip();
}

void SdlRenderer::PopClip() {
  if (_clips.size() <= _frame_clips) {
    if (!_warned_unbalanced) log::Warning("Renderer: PopClip without a matching PushClip");
    _warned_unbalanced = true;
    return;
  }
  _clips.pop_back();
  ApplyClip();
}

void SdlRenderer::ApplyClip() {
  if (_clips.empty()) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  const RectF& c = _clips.back();
  // Pixels whose centres fall inside the rectangle.
  int x0 = static_cast<int>(std::lround(c.x)), y0 = static_cast<int>(std::lround(c.y));
  // The edges are rounded, not the width, so neighbouring clips share a border: x 0.4 with width
  // 10.2 ends at 10.6 and covers pixels 0 to 10, and a clip starting at 10.6 begins at pixel 11.
  int x1 = static_cast<int>(std::lround(c.x + c.w)), y1 = static_cast<int>(std::lround(c.y + c.h));
  SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(_renderer, &rect);
}

void SdlRenderer::DrawRect(const DrawQuad& quad) {
  if (_collect != nullptr) return;
  if (quad.color.a == 0 || quad.size.w <= 0 || quad.size.h <= 0) return;
  if (OutOfSight(quad, 0)) return;
  if (quad.rotation == 0) {
    SDL_FRect rect{quad.center.x - quad.size.w / 2, quad.center.y - quad.size.h / 2, quad.size.w, quad.size.h};
    SDL_SetRenderDrawColor(_renderer, quad.color.r, quad.color.g, quad.color.b, quad.color.a);
    SDL_RenderFillRectF(_renderer, &rect);
    return;
  }
  const float a = quad.rotation * DEG_TO_RAD, cos_a = std::cos(a), sin_a = std::sin(a);
  const float hw = quad.size.w / 2, hh = quad.size.h / 2;
  const std::array<std::array<float, 2>, 4> corners{{{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}};
  std::array<SDL_Vertex, 4> vertices{};
  for (size_t i = 0; i < 4; ++i) {
    SDL_FPoint p = Turn(corners[i][0], corners[i][1], cos_a, sin_a);
    vertices[i].position = {quad.center.x + p.x, quad.center.y + p.y};
    vertices[i].color = ToSdl(quad.color);
  }
  static constexpr int INDICES[] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(_renderer, nullptr, vertices.data(), 4, INDICES, 6);
}

void SdlRenderer::DrawPicture(std::string_view picture, const DrawQuad& quad, const Fill& fill) {
  if (quad.color.a == 0 || quad.size.w <= 0 || quad.size.h <= 0) return;
  if (_collect != nullptr) {
    if (!picture.empty()) _collect->Add(OutOfSight(quad, 0), picture, quad.size);
    return;
  }
  if (OutOfSight(quad, 0)) {
    if (!picture.empty()) _pictures->Prefetch(picture, quad.size);  // for a swipe that brings it in
    return;
  }
  const float amount = fill.method == FillMethod::None ? 1.f : std::clamp(fill.amount, 0.f, 1.f);
  if (amount <= 0) return;
  PictureLibrary::View view = _pictures->Get(picture, quad.size);
  if (view.texture == nullptr) return;
  Prepare(view, quad.color);

  if (fill.method == FillMethod::Radial && amount < 1) {
    DrawRadial(view.texture, quad, amount);
    return;
  }
  const float left = quad.center.x - quad.size.w / 2, top = quad.center.y - quad.size.h / 2;
  SDL_FRect dst{left, top, quad.size.w, quad.size.h};
  SDL_Rect src{0, 0, view.width, view.height};
  if (fill.method == FillMethod::Horizontal && amount < 1) {
    dst.w = quad.size.w * amount;
    src.w = std::max(1, static_cast<int>(std::lround(view.width * amount)));
  } else if (fill.method == FillMethod::Vertical && amount < 1) {
    const float cut = quad.size.h * (1 - amount);
    dst.y = top + cut;
    dst.h = quad.size.h - cut;
    src.h = std::max(1, static_cast<int>(std::lround(view.height * amount)));
    src.y = view.height - src.h;
  }
  // Turn about the quad's centre, wherever the cropped part starts.
  if (quad.rotation == 0 && !quad.flip_x) {
    SDL_RenderCopyF(_renderer, view.texture, &src, &dst);  // the fast path of software rendering
    return;
  }
  SDL_FPoint pivot{quad.center.x - dst.x, quad.center.y - dst.y};
  SDL_RenderCopyExF(_renderer, view.texture, &src, &dst, -static_cast<double>(quad.rotation), &pivot,
                    quad.flip_x ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlRenderer::DrawPictureSliced(std::string_view picture, const DrawQuad& quad, float border, float border_pixels) {
  const SizeF natural = _pictures->NaturalSize(picture);
  // Rotated or mirrored panels, or corners that do not fit, are stretched whole.
  if (quad.rotation != 0 || quad.flip_x || natural.w <= 0 || natural.h <= 0 || border <= 0 || border_pixels <= 0 ||
      2 * border >= std::min(natural.w, natural.h) || 2 * border_pixels > std::min(quad.size.w, quad.size.h)) {
    DrawPicture(picture, quad, Fill{});
    return;
  }
  if (quad.color.a == 0) return;
  // Rasterised so that its corners come out at the drawn corner size.
  const float k = border_pixels / border;
  if (_collect != nullptr) {
    _collect->Add(OutOfSight(quad, 0), picture, {natural.w * k, natural.h * k});
    return;
  }
  if (OutOfSight(quad, 0)) {
    _pictures->Prefetch(picture, {natural.w * k, natural.h * k});
    return;
  }
  PictureLibrary::View view = _pictures->Get(picture, {natural.w * k, natural.h * k});
  if (view.texture == nullptr) return;
  Prepare(view, quad.color);
  const int bx = std::clamp(static_cast<int>(std::lround(border * view.width / natural.w)), 1, view.width / 2);
  const int by = std::clamp(static_cast<int>(std::lround(border * view.height / natural.h)), 1, view.height / 2);
  const int sx[4] = {0, bx, view.width - bx, view.width};
  const int sy[4] = {0, by, view.height - by, view.height};
  // Whole pixels, so the nine parts meet without seams.
  const float left = quad.center.x - quad.size.w / 2, top = quad.center.y - quad.size.h / 2;
  const auto px = [](float v) { return static_cast<int>(std::lround(v)); };
  const int dx[4] = {px(left), px(left + border_pixels), px(left + quad.size.w - border_pixels),
                     px(left + quad.size.w)};
  const int dy[4] = {px(top), px(top + border_pixels), px(top + quad.size.h - border_pixels), px(top + quad.size.h)};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      SDL_Rect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
      SDL_RenderCopy(_renderer, view.texture, &src, &dst);
    }
  }
}

// Does nothing when headless. A missing or broken icon only logs a warning, and the window keeps
// the icon it had.
void SdlRenderer::SetWindowIcon(const std::filesystem::path& svg) {
  if (_window == nullptr) return;
  SDL_RWops* file = SDL_RWFromFile(svg.string().c_str(), "rb");
  SDL_Surface* icon = file ? IMG_LoadSizedSVG_RW(file, 128, 128) : nullptr;
  if (file) SDL_RWclose(file);
  if (icon == nullptr) {
    log::Warning("Window icon {} cannot be read", svg.string());
    return;
  }
  SDL_SetWindowIcon(_window, icon);
  // SDL keeps its own copy of the icon, so the surface can go.
  SDL_FreeSurface(icon);
}

SizeF SdlRenderer::PictureSize(std::string_view picture) { return _pictures->NaturalSize(picture); }

SizeF SdlRenderer::MeasureText(std::string_view utf8, const TextStyle& style, float width) {
  return _text->Measure(utf8, style, width);
}

// Expects a quad with positive sides and an amount strictly between 0 and 1, as DrawPicture()
// ensures; tint and alpha are already set on the texture.
void SdlRenderer::DrawRadial(SDL_Texture* texture, const DrawQuad& quad, float amount) {
  // A triangle fan from the centre to the rectangle's edge, clockwise from
  // the top, with a vertex wherever the sweep passes a corner.
  const float hw = quad.size.w / 2, hh = quad.size.h / 2;
  const float end = amount * 2 * std::numbers::pi_v<float>;
  // The angle from straight up to the top right corner; the other corners follow by symmetry. A
  // quad of 200 x 100 gives atan2(100, 50), about 63 degrees, so its corners lie near 63, 117, 243
  // and 297 degrees.
  const float corner = std::atan2(hw, hh);
  const float pi = std::numbers::pi_v<float>;
  std::vector<float> angles{0.f};
  // Just the corners already passed get a vertex: in that quad, an amount of 0.5 ends at 180
  // degrees and gives edge points at 0, 63, 117 and 180. Without them the fan would cut straight
  // across the corners.
  for (float c : {corner, pi - corner, pi + corner, 2 * pi - corner})
    if (c < end) angles.push_back(c);
  angles.push_back(end);

  const float a = quad.rotation * DEG_TO_RAD, cos_a = std::cos(a), sin_a = std::sin(a);
  const SDL_Color color = ToSdl(quad.color);
  auto vertex = [&](float x, float y) {
    SDL_FPoint p = Turn(x, y, cos_a, sin_a);
    SDL_Vertex v;
    v.position = {quad.center.x + p.x, quad.center.y + p.y};
    v.color = color;
    // Taken from the offset before turning, so the picture turns together with the quad.
    v.tex_coord = {0.5f + x / (2 * hw), 0.5f + y / (2 * hh)};
    return v;
  };
  std::vector<SDL_Vertex> vertices{vertex(0, 0)};
  for (float angle : angles) {
    float dx = std::sin(angle), dy = -std::cos(angle);
    // Stretches the direction until it meets the nearer edge: at 45 degrees in a 200 x 100 quad, t
    // is 70.7 and the point is (50, -50). The huge value stands in for an edge parallel to the
    // direction and avoids dividing by almost zero.
    float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                       std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    vertices.push_back(vertex(dx * t, dy * t));
  }
  std::vector<int> indices;
  // Vertex 0 is the centre, and each neighbouring pair of edge points forms a triangle with it, so
  // four edge points give three triangles.
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
    indices.push_back(0);
    indices.push_back(i);
    indices.push_back(i + 1);
  }
  SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void SdlRenderer::DrawText(std::string_view utf8, const TextStyle& style, const DrawQuad& box) {
  if (_collect != nullptr) return;
  // Text may run past its box: it is skipped only when far out of sight.
  if (OutOfSight(box, std::max(box.size.w, box.size.h))) return;
  _text->Draw(utf8, style, box);
}

// Gives nothing for a position outside the output or when reading fails. Read before Present(),
// since SDL leaves the back buffer undefined afterwards.
std::optional<Color> SdlRenderer::ReadPixel(int x, int y) const {
  SizeF size = PixelSize();
  if (x < 0 || y < 0 || x >= static_cast<int>(size.w) || y >= static_cast<int>(size.h)) return std::nullopt;
  SDL_Rect rect{x, y, 1, 1};
  uint32_t pixel = 0;
  if (SDL_RenderReadPixels(_renderer, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return std::nullopt;
  // The pixel has alpha in its top byte, then red, green and blue: 0xFF804020 is red 128, green
  // 64, blue 32, alpha 255.
  return Color{static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel),
               static_cast<uint8_t>(pixel >> 24)};
}

namespace {

// Writes `surface` as a PNG beside `path` and renames it over `path`, so a
// reader never finds half a picture; a FIFO or a device at `path` is refused
// rather than replaced, and a failed write or close is reported.
std::string WritePng(SDL_Surface* surface, const std::filesystem::path& path) {
  if (std::string refusal = RefuseNonRegularTarget(path); !refusal.empty()) return refusal;
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return fmt::format("cannot create directory {}: {}", path.parent_path().string(), ec.message());
  std::filesystem::path temporary = path;
  temporary += fmt::format(".tmp-{}", static_cast<long>(getpid()));
  SDL_RWops* out = SDL_RWFromFile(temporary.string().c_str(), "wb");
  if (out == nullptr) return fmt::format("cannot write {}: {}", path.string(), SDL_GetError());
  std::string error;
  if (IMG_SavePNG_RW(surface, out, 0) != 0) error = fmt::format("cannot write {}: {}", path.string(), IMG_GetError());
  // The close flushes the last bytes: a full disk shows up here.
  if (SDL_RWclose(out) != 0 && error.empty()) error = fmt::format("cannot write {}: {}", path.string(), SDL_GetError());
  if (error.empty()) {
    std::filesystem::rename(temporary, path, ec);
    if (ec) error = fmt::format("cannot write {}: {}", path.string(), ec.message());
  }
  if (!error.empty()) std::filesystem::remove(temporary, ec);
  return error;
}

}  // namespace

std::string SdlRenderer::SaveScreenshot(const std::filesystem::path& path) {
  SizeF size = PixelSize();
  const int w = static_cast<int>(size.w), h = static_cast<int>(size.h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (shot == nullptr) return fmt::format("cannot make a {} x {} picture: {}", w, h, SDL_GetError());
  std::string error;
  // Clip rectangles limit reading too: read the whole frame.
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(_renderer);
  if (clipped) SDL_RenderGetClipRect(_renderer, &clip);
  SDL_RenderSetClipRect(_renderer, nullptr);
  if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
    error = fmt::format("cannot read the frame: {}", SDL_GetError());
  if (clipped) SDL_RenderSetClipRect(_renderer, &clip);
  if (error.empty()) error = WritePng(shot, path);
  SDL_FreeSurface(shot);
  return error;
}

}  // namespace engine
