/*
 * Turns a styled string into a cached texture and draws it into a box. Draw applies capitals,
 * picks a rounded font size and a face, and builds a cache key from the result. On a miss it runs
 * Wrap, Compose and a texture upload. Lines and Measure take the same steps as far as Wrap, so
 * their line breaks follow the same rules as the drawn text. Layout is done in pixels of the
 * rounded size and multiplied by a scale at the end. EndFrame advances the frame counter by which
 * cached textures age.
 */
#include "engine/platform/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/capitals.h"
#include "engine/base/log.h"
#include "engine/platform/system_fonts.h"

namespace engine {
namespace {

// An entry survives while its age is at most this many frames, so a text last drawn in frame 0 is
// dropped by the 121st EndFrame after it.
constexpr uint64_t TEXT_TTL_FRAMES = 120;
// Enforced in EndFrame only, so a single frame may go over it for a while.
constexpr size_t MAX_CACHED_TEXTS = 1024;
// Larger text is stretched from this size: a style size of 1024 renders at 512 and draws at scale
// 2.
constexpr int MAX_FONT_SIZE = 512;

// Font sizes are rendered in steps of 6% above 24 px and scaled to the exact
// size, so a text that grows in an animation reuses a few renders.
int SizeBucket(float size) {
  // Small text gets its nearest whole size, since a 6% step would be under about one and a half
  // pixels here. The lower bound of 1 keeps a size such as 0.3 from giving a zero font size and a
  // division by zero in the callers' scale.
  if (size <= 24) return std::max(1, static_cast<int>(std::lround(size)));
  double step = std::log(1.06);
  // Rounds the logarithm to a whole number of 6% steps and goes back to pixels. Sizes 29 and 30
  // both land on step 58, which is 29.4 and so bucket 29; the text of size 30 is then drawn at
  // scale 30/29.
  int bucket = static_cast<int>(std::lround(std::pow(1.06, std::round(std::log(size) / step))));
  return std::min(bucket, MAX_FONT_SIZE);
}

// Used only for comparing colours in the cache key, so the byte order need not match a pixel
// format.
uint32_t Pack(Color c) { return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | uint32_t{c.a}; }

SDL_Color ToSdl(Color c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// Straight-alpha "over" of `src` onto `dst` at (dx, dy); both ARGB8888.
void BlendOver(SDL_Surface* dst, const SDL_Surface* src, int dx, int dy) {
  for (int y = 0; y < src->h; ++y) {
    int ty = y + dy;
    // Rows and columns outside the target are skipped, so a glyph surface may overhang the block
    // on any side.
    if (ty < 0 || ty >= dst->h) continue;
    const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + ty * dst->pitch);
    for (int x = 0; x < src->w; ++x) {
      int tx = x + dx;
      if (tx < 0 || tx >= dst->w) continue;
      uint32_t sp = s[x];
      uint32_t sa = sp >> 24;
      if (sa == 0) continue;
      uint32_t dp = d[tx];
      uint32_t da = dp >> 24;
      // An opaque source hides what is below, and an empty target has nothing to mix in, so the
      // pixel is copied exactly, without rounding. From here on both alphas are above zero, which
      // keeps the division by `a` below valid.
      if (sa == 255 || da == 0) {
        d[tx] = sp;
        continue;
      }
      // out = s + d * (1 - sa), in straight alpha
      double a_s = sa / 255.0, a_d = da / 255.0 * (1.0 - a_s);
      double a = a_s + a_d;
      auto channel = [&](int shift) {
        double cs = (sp >> shift) & 0xFF, cd = (dp >> shift) & 0xFF;
        return static_cast<uint32_t>(std::lround((cs * a_s + cd * a_d) / a)) << shift;
      };
      // Each colour is weighted by its share of the resulting alpha. Source alpha 51 (0.2) over an
      // opaque target gives weights 0.2 and 0.8, so channel values 200 and 100 become 120 and the
      // alpha stays 255.
      d[tx] = (static_cast<uint32_t>(std::lround(a * 255.0)) << 24) | channel(16) | channel(8) | channel(0);
    }
  }
}

// Splits UTF-8 text into code points (a broken byte stays a piece of its own).
std::vector<std::string> CodePoints(std::string_view s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text gives a shorter last piece instead of reading past
    // it.
    n = std::min(n, s.size() - i);
    out.emplace_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// The code point at `i` (advancing `i`); a broken sequence gives 0xFFFD.
uint32_t DecodeUtf8(std::string_view s, size_t& i) {
  auto c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  // Only one byte is skipped on a bad lead byte or a cut-off sequence, so decoding picks up again
  // at the next byte and the caller's loop still advances.
  if (n == 0 || i + n > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the payload bits of the lead byte; each following byte adds six more. For т (D1 82) that
  // is 0x11, then 0x11 << 6 | 0x02 = 0x442.
  uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
  for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += n;
  return cp;
}

// The text as drawn: in capitals when the style asks for them. `held` keeps
// the capitals alive while the returned view is used.
std::string_view Shown(std::string_view utf8, const TextStyle& style, std::string& held) {
  if (!style.capitals) return utf8;
  held = ToCapitals(utf8);
  return held;
}

}  // namespace

std::unique_ptr<TextRenderer> TextRenderer::Open(SDL_Renderer* renderer, const FontPaths& paths, std::string& error) {
  std::string regular = paths.regular.empty() ? FindSystemFont(false) : paths.regular;
  std::string bold = paths.bold.empty() ? FindSystemFont(true) : paths.bold;
  if (regular.empty() || bold.empty()) {
    error = "cannot find the DejaVu Sans fonts (install the package fonts-dejavu-core)";
    return nullptr;
  }
  if (TTF_Init() != 0) {
    error = fmt::format("cannot start the font library: {}", TTF_GetError());
    return nullptr;
  }
  // From here the object owns the library start: its destructor calls TTF_Quit, so the early
  // returns below need no clean-up of their own. Before this point nothing has been started that
  // needs undoing.
  std::unique_ptr<TextRenderer> text(new TextRenderer(renderer, regular, bold));
  for (int face : {FACE_REGULAR, FACE_BOLD}) {
    // Opening one small size proves that the file is readable, and the handle stays in the font
    // cache for later use.
    if (text->Font(face, 16, 0) == nullptr) {
      error = fmt::format("cannot read font {}: {}", face == FACE_BOLD ? bold : regular, TTF_GetError());
      return nullptr;
    }
  }
  // The display faces are optional: without them display text uses DejaVu.
  auto open_display = [&text](int face, const std::string& given, bool heavy, std::string& path) {
    // `path` is the renderer's own member and has to be set before the call to Font, which looks
    // the file up through it. If the file cannot be read the member is cleared again, and an empty
    // path is what makes FaceOf choose the fallback.
    path = given.empty() ? FindDisplayFont(heavy) : given;
    if (path.empty() || text->Font(face, 16, 0) != nullptr) return;
    log::Warning("Display font {} cannot be read ({}); its text uses DejaVu Sans", path, TTF_GetError());
    path.clear();
  };
  open_display(FACE_DISPLAY, paths.display, true, text->_display_path);
  open_display(FACE_DISPLAY_REGULAR, paths.display_regular, false, text->_display_regular_path);
  return text;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::string regular, std::string bold)
    : _renderer(renderer), _regular_path(std::move(regular)), _bold_path(std::move(bold)) {}

// Fonts must be closed before TTF_Quit, and the textures belong to the SDL renderer, so that
// renderer has to outlive this object.
TextRenderer::~TextRenderer() {
  for (auto& [key, cached] : _cache) SDL_DestroyTexture(cached.texture);
  for (auto& [key, font] : _fonts) TTF_CloseFont(font);
  TTF_Quit();
}

// Returns a handle owned by `_fonts` and kept until destruction; callers must not close it. Null
// means the face has no path or the file did not open. A failure is not remembered, so the next
// call tries again.
TTF_Font* TextRenderer::Font(int face, int size, int outline) {
  auto key = std::make_tuple(face, size, outline);
  auto it = _fonts.find(key);
  if (it != _fonts.end()) return it->second;
  const std::string& path = face == FACE_DISPLAY           ? _display_path
                            : face == FACE_DISPLAY_REGULAR ? _display_regular_path
                            : face == FACE_BOLD            ? _bold_path
                                                           : _regular_path;
  if (path.empty()) return nullptr;
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (font == nullptr) return nullptr;
  // The outline width is a setting of the handle itself, so it is part of the key: changing it on
  // a shared handle would alter the plain text too.
  if (outline > 0) TTF_SetFontOutline(font, outline);
  _fonts.emplace(key, font);
  return font;
}

// Expects the text after Shown has applied capitals, because the check for small letters depends
// on it. Passing the raw text could choose a different face from the one Draw uses.
int TextRenderer::FaceOf(const TextStyle& style, std::string_view utf8) {
  const int fallback = style.bold ? FACE_BOLD : FACE_REGULAR;
  if (!style.display && !style.display_body) return fallback;
  const int face = style.bold ? FACE_DISPLAY : FACE_DISPLAY_REGULAR;
  if ((style.bold ? _display_path : _display_regular_path).empty()) return fallback;
  // Which glyphs a face has does not depend on the size, so the handle opened at 16 serves for all
  // sizes.
  TTF_Font* display = Font(face, 16, 0);
  if (display == nullptr) return fallback;
  // The whole text falls back when the display face lacks any of its glyphs,
  // or when it holds Cyrillic small letters: Comfortaa writes them in
  // handwritten forms (т as m, д as g). Its Cyrillic capitals read plainly,
  // so text drawn in capitals (buttons) keeps the display face.
  for (size_t i = 0; i < utf8.size();) {
    const uint32_t cp = DecodeUtf8(utf8, i);
    // Line breaks are taken out by Wrap and a space leaves no mark, so neither may force the
    // fallback.
    if (cp == '\n' || cp == '\r' || cp == ' ') continue;
    if (IsCyrillicSmall(cp)) return fallback;
    if (!TTF_GlyphIsProvided32(display, cp)) return fallback;
  }
  return face;
}

// `width` is in pixels of `font`, not of the screen; callers divide by their scale first. The
// result has at least one line: empty text gives one empty line, and "a\n" gives "a" and an empty
// one. A width of zero or less turns wrapping off.
std::vector<std::string> TextRenderer::Wrap(std::string_view utf8, TTF_Font* font, bool wrap, int width) {
  auto measure = [font](const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
  };
  std::vector<std::string> lines;
  size_t pos = 0;
  // The comparison includes the end position so that a trailing line break still yields its empty
  // last line. After the last paragraph `pos` is one past the size, which ends the loop.
  while (pos <= utf8.size()) {
    size_t end = std::min(utf8.find('\n', pos), utf8.size());
    std::string paragraph(utf8.substr(pos, end - pos));
    pos = end + 1;
    std::erase(paragraph, '\r');
    // A paragraph that fits is kept as written, with its repeated spaces. Only one that has to be
    // broken is rebuilt word by word, with single spaces.
    if (!wrap || width <= 0 || measure(paragraph) <= width) {
      lines.push_back(std::move(paragraph));
      continue;
    }
    std::string line;
    size_t start = 0;
    while (start <= paragraph.size()) {
      size_t space = std::min(paragraph.find(' ', start), paragraph.size());
      std::string word = paragraph.substr(start, space - start);
      start = space + 1;
      if (word.empty()) continue;
      std::string candidate = line.empty() ? word : line + " " + word;
      if (measure(candidate) <= width) {
        line = std::move(candidate);
        continue;
      }
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      if (measure(word) <= width) {
        line = std::move(word);
        continue;
      }
      // A word wider than the box breaks between characters.
      for (const std::string& cp : CodePoints(word)) {
        // A line takes at least one code point even when that alone is too wide, so no empty lines
        // arise. The last piece stays in `line`, and the next word may join it.
        if (!line.empty() && measure(line + cp) > width) lines.push_back(std::exchange(line, {}));
        line += cp;
      }
    }
    // Also runs for a too-wide paragraph made of spaces alone, which therefore still takes up one
    // empty line.
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> TextRenderer::Lines(std::string_view utf8, const TextStyle& style, float width) {
  std::string held;
  utf8 = Shown(utf8, style, held);
  int size = SizeBucket(style.size);
  float scale = style.size / static_cast<float>(size);
  TTF_Font* font = Font(FaceOf(style, utf8), size, 0);
  if (font == nullptr) return {};
  // The box width is converted to font pixels and rounded down, so a line never counts as fitting
  // by a fraction. At size 30 the scale is 30/29, and a box of 310 wraps at 299.
  return Wrap(utf8, font, style.wrap, static_cast<int>(std::floor(width / scale)));
}

SizeF TextRenderer::Measure(std::string_view utf8, const TextStyle& style, float width) {
  if (utf8.empty() || !(style.size > 0)) return {};
  std::string held;
  utf8 = Shown(utf8, style, held);
  const int size = SizeBucket(style.size);
  const float scale = style.size / static_cast<float>(size);
  TTF_Font* font = Font(FaceOf(style, utf8), size, 0);
  if (font == nullptr) return {};
  int widest = 0;
  const auto lines = Wrap(utf8, font, style.wrap, static_cast<int>(std::floor(width / scale)));
  for (const auto& line : lines) {
    int w = 0, h = 0;
    if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
    widest = std::max(widest, w);
  }
  // The outline adds to both sides, the shadow only to the right and the bottom. Outline 2 and
  // shadow 3 add 7 to the width and to the height.
  const float extra = 2 * std::max(0.f, style.outline) + std::max(0.f, style.shadow);
  return {static_cast<float>(widest) * scale + extra,
          static_cast<float>(lines.size()) * static_cast<float>(TTF_FontLineSkip(font)) * scale + extra};
}

// Returns a new surface that the caller must free, or null when there is nothing to draw or a step
// fails. `face` and `size` must be those the lines were wrapped with, or the widths no longer
// match.
SDL_Surface* TextRenderer::Compose(const std::vector<std::string>& lines, const TextStyle& style, int face, int size) {
  float scale = style.size / static_cast<float>(size);
  const int outline = std::max(0, static_cast<int>(std::lround(style.outline / scale)));
  const int shadow = std::max(0, static_cast<int>(std::lround(style.shadow / scale)));
  TTF_Font* fill = Font(face, size, 0);
  TTF_Font* edge = outline > 0 ? Font(face, size, outline) : nullptr;
  if (fill == nullptr || (outline > 0 && edge == nullptr)) return nullptr;
  const int line_skip = TTF_FontLineSkip(fill);
  std::vector<int> widths;
  int block = 0;
  for (const auto& line : lines) {
    int w = 0, h = 0;
    if (!line.empty()) TTF_SizeUTF8(fill, line.c_str(), &w, &h);
    widths.push_back(w);
    block = std::max(block, w);
  }
  // With a widest line of 100, outline 2 and shadow 3 the surface is 107 wide: the outline covers
  // 0 to 104, the fill 2 to 102 and the shadow 3 to 107.
  const int width = block + 2 * outline + shadow;
  const int height = static_cast<int>(lines.size()) * line_skip + 2 * outline + shadow;
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out == nullptr) return nullptr;
  // Starts fully transparent, so the first layer is copied as it is by BlendOver.
  SDL_FillRect(out, nullptr, 0);

  // Layers back to front: shadow, outline, fill.
  auto layer = [&](TTF_Font* font, Color color, int offset_x, int offset_y) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].empty()) continue;
      int x = style.h_align == HAlign::Left    ? 0
              : style.h_align == HAlign::Right ? block - widths[i]
                                               : (block - widths[i]) / 2;
      // Each line is rendered on its own because SDL_ttf gets no alignment from here; `x` places
      // it within the widest line.
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, lines[i].c_str(), ToSdl(color));
      if (glyphs == nullptr) continue;
      SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? glyphs
                              : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
      if (argb != nullptr) BlendOver(out, argb, x + offset_x, static_cast<int>(i) * line_skip + offset_y);
      // The converted copy is freed only when it is a separate surface; otherwise both names mean
      // the same one and it would be freed twice.
      if (argb != glyphs && argb != nullptr) SDL_FreeSurface(argb);
      SDL_FreeSurface(glyphs);
    }
  };
  if (shadow > 0) {
    if (edge != nullptr)
      layer(edge, style.shadow_color, shadow, shadow);
    else
      layer(fill, style.shadow_color, shadow, shadow);
  }
  if (edge != nullptr) layer(edge, style.outline_color, 0, 0);
  // Glyphs of an outlined font are larger by the outline on each side, so the fill moves in by
  // that amount to sit in the middle.
  layer(fill, style.color, outline, outline);
  return out;
}

void TextRenderer::Draw(std::string_view utf8, const TextStyle& style, const DrawQuad& box) {
  if (utf8.empty() || !(style.size > 0) || box.color.a == 0) return;
  std::string held;
  utf8 = Shown(utf8, style, held);
  const int size = SizeBucket(style.size);
  const float scale = style.size / static_cast<float>(size);
  const int face = FaceOf(style, utf8);
  // The key holds the rounded size, so texts of size 29 and 30 can share a texture. Wrap width is
  // 0 without wrapping, so the box width does not split entries, and at least 1 with it, since
  // Wrap takes 0 as no limit. The box colour is left out because it is applied at draw time.
  // Whatever else changes the rendered pixels must be part of the key.
  CacheKey key{std::string(utf8),
               size,
               style.wrap ? std::max(1, static_cast<int>(std::floor(box.size.w / scale))) : 0,
               std::max(0, static_cast<int>(std::lround(style.outline / scale))),
               std::max(0, static_cast<int>(std::lround(style.shadow / scale))),
               face,
               style.wrap,
               style.h_align,
               Pack(style.color),
               Pack(style.outline_color),
               Pack(style.shadow_color)};
  // A colour that is not drawn must not make two equal textures count as different.
  if (key.outline == 0) key.outline_color = 0;
  if (key.shadow == 0) key.shadow_color = 0;
  auto it = _cache.find(key);
  if (it == _cache.end()) {
    TTF_Font* font = Font(face, size, 0);
    if (font == nullptr) return;
    SDL_Surface* surface = Compose(Wrap(utf8, font, style.wrap, key.wrap_width), style, face, size);
    if (surface == nullptr) return;
    Cached cached;
    cached.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    cached.width = surface->w;
    cached.height = surface->h;
    SDL_FreeSurface(surface);
    if (cached.texture == nullptr) return;
    SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
    ++_renders;
    // `key` is moved from here, so it must not be read afterwards. Only successes are stored; a
    // failed render is tried again at the next Draw.
    it = _cache.emplace(std::move(key), cached).first;
  }
  Cached& cached = it->second;
  cached.last_used = _frame;

  // The texture includes outline and shadow, so alignment counts them as part of the text. With a
  // box centred at 100 and 80 wide, a right-aligned texture of width 50 starts at 60 + 80 - 50 =
  // 90. Text larger than the box is not clipped.
  const float w = static_cast<float>(cached.width) * scale, h = static_cast<float>(cached.height) * scale;
  const float left = box.center.x - box.size.w / 2, top = box.center.y - box.size.h / 2;
  SDL_FRect dst;
  dst.w = w;
  dst.h = h;
  dst.x = style.h_align == HAlign::Left    ? left
          : style.h_align == HAlign::Right ? left + box.size.w - w
                                           : box.center.x - w / 2;
  dst.y = style.v_align == VAlign::Top      ? top
          : style.v_align == VAlign::Bottom ? top + box.size.h - h
                                            : box.center.y - h / 2;
  // Measured from the texture's corner, so the text turns about the centre of the box even when it
  // is aligned to an edge.
  SDL_FPoint pivot{box.center.x - dst.x, box.center.y - dst.y};
  // Set on each draw because the texture is shared and keeps the tint of its last use.
  SDL_SetTextureColorMod(cached.texture, box.color.r, box.color.g, box.color.b);
  SDL_SetTextureAlphaMod(cached.texture, box.color.a);
  // SDL turns clockwise for positive angles; the sign is reversed because a positive `rotation`
  // here turns the other way.
  if (box.rotation == 0)
    SDL_RenderCopyF(_renderer, cached.texture, nullptr, &dst);
  else
    SDL_RenderCopyExF(_renderer, cached.texture, nullptr, &dst, -static_cast<double>(box.rotation), &pivot,
                      SDL_FLIP_NONE);
}

void TextRenderer::EndFrame() {
  ++_frame;
  std::erase_if(_cache, [this](auto& item) {
    if (_frame - item.second.last_used <= TEXT_TTL_FRAMES) return false;
    SDL_DestroyTexture(item.second.texture);
    return true;
  });
  // Still over the limit after the age check, so the longest unused go first, even if they were
  // drawn in this frame.
  while (_cache.size() > MAX_CACHED_TEXTS) {
    auto oldest = std::min_element(_cache.begin(), _cache.end(), [](const auto& a, const auto& b) {
      return a.second.last_used < b.second.last_used;
    });
    SDL_DestroyTexture(oldest->second.texture);
    _cache.erase(oldest);
  }
}

}  // namespace engine
