#pragma once
// Pictures of the assets by name: "coin" is pictures/coin.svg or
// pictures/coin.png under the assets directory. SVG is rasterised at the size
// it is drawn, cached per size bucket (a new raster when the drawn size moves
// by more than about a quarter); PNG is loaded once and scaled.
//
// Rasters stay while the window's budget holds them (the three screens and
// their overlays fit); past it, the longest unused go first. Warm() makes
// many at once on several threads (start-up). With background rasterising
// on (a window), a size not made yet is made off the frame when another
// raster of the picture can stand in meanwhile, and Prefetch() makes what a
// screen beside the window will need; headless runs rasterise in the frame,
// so their pictures never depend on timing.

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/background_queue.h"
#include "engine/scene/draw_target.h"

struct SDL_Renderer;
struct SDL_Surface;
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
    bool opaque = false;             // every pixel fully opaque
  };
  // The texture to draw `name` at `size` pixels. A picture that was not
  // preloaded is loaded now; an unknown or broken one is logged once and
  // gives no texture.
  View Get(std::string_view name, SizeF size);

  // The texture of `name` at `size` when it is made already, else none
  // (nothing is rasterised).
  View Find(std::string_view name, SizeF size);

  // The picture's own size: an SVG's viewBox (or width and height), a PNG's
  // pixels; {0, 0} for an unknown or broken picture.
  SizeF NaturalSize(std::string_view name);

  // Makes the rasters of `name` at `size` ahead of need, off the frame when
  // background rasterising is on (else nothing: it is made when drawn).
  void Prefetch(std::string_view name, SizeF size);
  // Makes every raster asked for that is not made yet, on several threads
  // (the textures on this one). Returns how many were made.
  struct Request {
    std::string name;
    SizeF size;
  };
  size_t Warm(std::span<const Request> requests);
  // Asks the background for every raster asked for that is not made or
  // asked for yet, made there on several threads (with background
  // rasterising off, nothing: each is made when drawn). Returns how many
  // were asked.
  size_t WarmInBackground(std::span<const Request> requests);

  void SetBackgroundRasterising(bool on) { _background = on; }
  // Bytes of rasters kept while unused; rasters unused for a few seconds
  // are freed, longest unused first, while the total is over it.
  void SetRasterBudget(size_t bytes) { _budget = bytes; }

  // Takes in the rasters made in the background; returns how many (a frame
  // drawn with stand-ins is worth drawing again). Call once a frame.
  size_t TakeFinished();
  // Waits for the rasters asked of the background and takes them in;
  // returns how many.
  size_t FinishBackground() {
    _queue.WaitIdle();
    return TakeFinished();
  }
  // Frees rasters over the budget; call after each drawn frame.
  void EndFrame();

  size_t RasterCount() const;
  size_t RasterBytes() const { return _bytes; }
  size_t RasterisationCount() const { return _rasterisations; }
  // Of those, the ones a frame waited for: made while it was drawn, not
  // ahead of need (at start-up or in the background).
  size_t MadeInFrameCount() const { return _made_in_frame; }
  // Rasters asked of the background and not taken in yet.
  size_t PendingCount() const;

 private:
  struct Raster {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool opaque = false;
    uint64_t last_used = 0;
  };
  using Bucket = std::pair<int, int>;
  struct Entry {
    bool ok = false;
    bool svg = false;
    std::string file;                               // relative, for messages
    std::string svg_text;                           // SVG source, rasterised on demand
    int natural_width = 0, natural_height = 0;      // of the SVG
    Raster png;                                     // PNG texture
    std::map<Bucket, Raster> rasters;               // SVG by size bucket
    std::vector<Bucket> pending;                    // asked of the background
  };
  // A raster to make: which picture at which size bucket.
  struct Job {
    Entry* entry;
    Bucket bucket;
  };
  // The rasters of `requests` not made or asked of the background yet,
  // each once.
  std::vector<Job> Missing(std::span<const Request> requests);
  // A raster made off the main thread, waiting for its texture.
  struct Made {
    Entry* entry;
    Bucket bucket;
    SDL_Surface* surface;  // null when it failed
    std::string error;
  };

  // The entry of `name`, loaded (and an error logged once) on first use.
  Entry& Lookup(std::string_view name);
  // Loads `name`; returns an error text, empty when it loaded.
  std::string Load(const std::string& name, Entry& entry);
  // Loads `name` when it is an SVG file: nothing when it is not one (the
  // caller tries the other forms), else an error text, empty when it loaded.
  // Touches only `entry` and no renderer, so entries load side by side.
  std::optional<std::string> LoadSvg(const std::string& name, Entry& entry) const;
  // The raster size of a bucket: covers both sides, keeps the aspect.
  static std::pair<int, int> RasterSize(const Entry& entry, Bucket bucket);
  // The raster of `bucket`, made now; false (logged, the entry marked
  // broken) when it cannot be.
  bool RasteriseNow(Entry& entry, Bucket bucket);
  // Turns a made surface into the entry's raster (frees the surface).
  bool Adopt(Entry& entry, Bucket bucket, SDL_Surface* surface, const std::string& error);
  // Asks the background for `bucket` unless it is there or asked for.
  void AskBackground(Entry& entry, Bucket bucket);
  void Evict();
  View ViewOf(Raster& raster);

  SDL_Renderer* _renderer;
  std::filesystem::path _assets_dir;
  std::unordered_map<std::string, Entry> _entries;
  uint64_t _frame = 0;
  size_t _rasterisations = 0;
  size_t _made_in_frame = 0;
  size_t _bytes = 0;
  size_t _budget = 0;
  bool _background = false;
  std::mutex _made_mutex;
  std::vector<Made> _made;  // guarded by _made_mutex
  // Last: destroyed first, so no job outlives the entries it reads.
  BackgroundQueue _queue;
};

}  // namespace engine
