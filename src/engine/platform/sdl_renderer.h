#pragma once
// The SDL renderer behind the scene's drawing: a resizable portrait window
// with an accelerated renderer, or headless SDL's dummy video driver and a
// software renderer into a surface (for tests and scripted runs), which can
// be saved as PNG.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/picture_library.h"
#include "engine/platform/text_renderer.h"
#include "engine/scene/draw_target.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class DrawList;

struct RendererOptions {
  bool headless = false;
  int width = 540;
  int height = 960;
  std::string title = "Reelhaven";
  std::filesystem::path assets_dir;  // pictures/ lives here
  FontPaths fonts;                   // empty: DejaVu Sans from the system
};

class SdlRenderer final : public IDrawTarget {
 public:
  // Null with `error` set when the window or the fonts cannot be opened.
  // Without a display (and without `headless`) the error says to use
  // --headless.
  static std::unique_ptr<SdlRenderer> Open(const RendererOptions& options, std::string& error);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  SizeF PixelSize() const override;
  void DrawRect(const DrawQuad& quad) override;
  void DrawPicture(std::string_view picture, const DrawQuad& quad, const Fill& fill) override;
  void DrawPictureSliced(std::string_view picture, const DrawQuad& quad, float border, float border_pixels) override;
  SizeF PictureSize(std::string_view picture) override;
  bool PictureOpaque(std::string_view picture, const DrawQuad& quad) override;
  void DrawText(std::string_view utf8, const TextStyle& style, const DrawQuad& box) override;
  SizeF MeasureText(std::string_view utf8, const TextStyle& style, float width) override;
  void PushClip(const RectF& pixels) override;
  void PopClip() override;

  // Starts a frame: clears to `color` and drops any clip left pushed.
  void Clear(Color color);
  // Starts a frame that will cover every pixel: drops any clip left pushed.
  void DropClips();
  // Draws `list` (its hidden commands left out) as the next frame into the
  // kept canvas, then copies the canvas whole to the output: so a frame may
  // redraw only the pixels that changed, the rest staying as the frame
  // before left them. `parts` (whole pixels) limit the redraw; null redraws
  // everything. `clear` fills what is redrawn first. Returns whether only
  // `parts` were redrawn: a canvas made anew (the first frame, a new size,
  // lost targets) is drawn whole. A frame drawn whole (no parts, or parts
  // of most of the output) skips the canvas. Software rendering (headless,
  // or a window without an accelerated renderer) has no canvas and draws
  // every frame whole, straight to the output: it samples a scaled picture
  // that a clip cuts a little differently, which would leave seams at a
  // part's edge.
  bool DrawFrame(const DrawList& list, const std::vector<RectF>* parts, const std::optional<Color>& clear);
  // Forgets the canvas's content (the renderer's targets were reset): the
  // next frame is drawn whole.
  void DropCanvas();
  // Makes the rasters of the pictures `list` shows now, on several threads
  // (it marks what opaque pictures cover, as drawing it does). Those it
  // draws out of sight or covered (the screens beside the window, the bands
  // behind a screen) are made in the background when background
  // rasterising is on, else now as well.
  struct Warmed {
    size_t now = 0;    // made before this returned
    size_t ahead = 0;  // asked of the background
  };
  Warmed WarmPictures(DrawList& list);
  // Shows the frame and lets the caches evict what went unused.
  void Present();
  // Keeps this many window areas of picture rasters while unused (at the
  // current size; a resize calls it again).
  void KeepRasters(float window_areas);
  // Rasters kept while unused, in window areas: the three screens and their
  // overlays take about eight.
  static constexpr float DEFAULT_KEPT_WINDOW_AREAS = 16;
  // Saves what has been drawn (before Present() with a window; at any time
  // headless) as PNG, creating parent directories. Returns an error text,
  // empty on success.
  std::string SaveScreenshot(const std::filesystem::path& path);
  // The drawn colour at a pixel, for tests and checks.
  std::optional<Color> ReadPixel(int x, int y) const;

  bool Headless() const { return _surface != nullptr; }
  // The window's icon from an SVG file (nothing headless).
  void SetWindowIcon(const std::filesystem::path& svg);
  PictureLibrary& Pictures() { return *_pictures; }
  TextRenderer& Text() { return *_text; }
  SDL_Window* Window() const { return _window; }
  SDL_Renderer* Renderer() const { return _renderer; }

 private:
  SdlRenderer() = default;
  void ApplyClip();
  bool OutOfSight(const DrawQuad& quad, float margin) const;
  void DrawRadial(SDL_Texture* texture, const DrawQuad& quad, float amount);
  // Sets the texture's tint, and blending only where it can show anything.
  void Prepare(const PictureLibrary::View& view, Color color);

  // Makes the canvas at the output's size when it has none or another
  // size; false when it was (re)made or cannot be made.
  bool KeepCanvas();
  // Parts of at least this share of the output are drawn as a whole frame.
  static constexpr float WHOLE_FRAME_SHARE = 0.9f;
  bool CoverMostOfTheOutput(const std::vector<RectF>& parts) const;

  SDL_Window* _window = nullptr;
  SDL_Texture* _canvas = nullptr;
  bool _no_canvas = true;        // no canvas: frames go straight out
  bool _canvas_current = false;  // the canvas holds the frame shown
  size_t _frame_clips = 0;       // clips DrawFrame pushed (the part drawn)
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
  bool _video_started = false;
  std::unique_ptr<PictureLibrary> _pictures;
  std::unique_ptr<TextRenderer> _text;
  std::vector<RectF> _clips;  // each already intersected with its parent
  // While warming: where the pictures drawn are listed instead, in sight
  // or not.
  struct Collected {
    std::vector<PictureLibrary::Request> in_sight, out_of_sight;
    void Add(bool out, std::string_view picture, SizeF size) {
      (out ? out_of_sight : in_sight).push_back({std::string(picture), size});
    }
  };
  Collected* _collect = nullptr;
  // While warming: a picture not made yet counts as opaque (so nothing is
  // made only to learn whether it is).
  bool _unmade_opaque = false;
  // The pictures `list` draws (what it hides left out).
  Collected Collect(const DrawList& list);
  bool _warned_unbalanced = false;
};

}  // namespace engine
