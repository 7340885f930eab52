#pragma once
// Pictures of the assets by name: "coin" is pictures/coin.svg or
// pictures/coin.png under the assets directory. SVG is rasterised at the size
// it is drawn, cached per size bucket (a new raster when the drawn size moves
// by more than about a quarter); PNG is loaded once and scaled.

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/draw_target.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class PictureLibrary {
 public:
  PictureLibrary(SDL_Renderer* renderer, std::filesystem::path assets_dir);
  ~PictureLibrary();
  PictureLibrary(const PictureLibrary&) = delete;
  PictureLibrary& operator=(const PictureLibrary&) = delete;

  // Loads and checks the named pictures at start-up. Returns one error per
  // bad picture (the file and what is wrong), each also logged; empty when
  // all are good.
  std::vector<std::string> Preload(std::span<const std::string> names);

  struct View {
    SDL_Texture* texture = nullptr;  // null: nothing to draw
    int width = 0, height = 0;       // of the texture
  };
  // The texture to draw `name` at `size` pixels. A picture that was not
  // preloaded is loaded now; an unknown or broken one is logged once and
  // gives no texture.
  View Get(std::string_view name, SizeF size);

  // The picture's own size: an SVG's viewBox (or width and height), a PNG's
  // pixels; {0, 0} for an unknown or broken picture.
  SizeF NaturalSize(std::string_view name);

  // Frees rasters unused for a while; call once a frame.
  void EndFrame();

  size_t RasterCount() const;
  size_t RasterisationCount() const { return _rasterisations; }

 private:
  struct Raster {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t last_used = 0;
  };
  struct Entry {
    bool ok = false;
    bool svg = false;
    std::string file;                               // relative, for messages
    std::string svg_text;                           // SVG source, rasterised on demand
    int natural_width = 0, natural_height = 0;      // of the SVG
    Raster png;                                     // PNG texture
    std::map<std::pair<int, int>, Raster> rasters;  // SVG by size bucket
  };

  // The entry of `name`, loaded (and an error logged once) on first use.
  Entry& Lookup(std::string_view name);
  // Loads `name`; returns an error text, empty when it loaded.
  std::string Load(const std::string& name, Entry& entry);
  // Loads `name` when it is an SVG file: nothing when it is not one (the
  // caller tries the other forms), else an error text, empty when it loaded.
  // Touches only `entry` and no renderer, so entries load side by side.
  std::optional<std::string> LoadSvg(const std::string& name, Entry& entry) const;
  Raster Rasterise(const Entry& entry, int width, int height, std::string* error);

  SDL_Renderer* _renderer;
  std::filesystem::path _assets_dir;
  std::unordered_map<std::string, Entry> _entries;
  uint64_t _frame = 0;
  size_t _rasterisations = 0;
};

}  // namespace engine
