#pragma once
// Text through SDL_ttf: UTF-8, explicit and wrapped line breaks, alignment
// in a box, outline and drop shadow. Each distinct text is rendered once into
// a texture and kept while it is drawn; unused ones are evicted.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/scene/draw_target.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontPaths {
  std::string regular;  // empty: DejaVu Sans found on the system
  std::string bold;     // empty: DejaVu Sans Bold found on the system
  std::string display;          // empty: the rounded display face found on the system (optional)
  std::string display_regular;  // empty: its regular weight found on the system (optional)
};

class TextRenderer {
 public:
  // Opens and checks both fonts; an unreadable font is an error naming the
  // file (null is returned and `error` set).
  static std::unique_ptr<TextRenderer> Open(SDL_Renderer* renderer, const FontPaths& paths, std::string& error);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  void Draw(std::string_view utf8, const TextStyle& style, const DrawQuad& box);
  // Splits `utf8` into lines as drawn in a box `width` pixels wide at the
  // style's size (explicit breaks always, wrapping when the style asks).
  std::vector<std::string> Lines(std::string_view utf8, const TextStyle& style, float width);

  // Size in pixels of the text as drawn in a box `width` pixels wide
  // (outline and shadow included).
  SizeF Measure(std::string_view utf8, const TextStyle& style, float width);

  // Evicts texts not drawn for a while; call once a frame.
  void EndFrame();
  size_t CacheSize() const { return _cache.size(); }
  size_t RenderCount() const { return _renders; }

 private:
  TextRenderer(SDL_Renderer* renderer, std::string regular, std::string bold);
  static constexpr int FACE_REGULAR = 0, FACE_BOLD = 1, FACE_DISPLAY = 2, FACE_DISPLAY_REGULAR = 3;
  TTF_Font* Font(int face, int size, int outline);
  // The face a text is drawn with: the display family's face of the style's
  // weight when the style asks for it (display or display_body), the face has
  // every glyph of the text and the text as drawn has no Cyrillic small
  // letters, else DejaVu bold or regular.
  int FaceOf(const TextStyle& style, std::string_view utf8);
  std::vector<std::string> Wrap(std::string_view utf8, TTF_Font* font, bool wrap, int width);
  SDL_Surface* Compose(const std::vector<std::string>& lines, const TextStyle& style, int face, int size);

  struct CacheKey {
    std::string text;
    int size, wrap_width, outline, shadow;
    int face;
    bool wrap;
    HAlign align;
    uint32_t color, outline_color, shadow_color;
    auto Tie() const {
      return std::tie(text, size, wrap_width, outline, shadow, face, wrap, align, color, outline_color, shadow_color);
    }
    bool operator<(const CacheKey& o) const { return Tie() < o.Tie(); }
  };
  struct Cached {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t last_used = 0;
  };

  SDL_Renderer* _renderer;
  std::string _regular_path, _bold_path, _display_path, _display_regular_path;
  std::map<std::tuple<int, int, int>, TTF_Font*> _fonts;
  std::map<CacheKey, Cached> _cache;
  uint64_t _frame = 0;
  size_t _renders = 0;
};

}  // namespace engine
