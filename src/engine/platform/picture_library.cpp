#include "engine/platform/picture_library.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <optional>
#include <thread>

#include "engine/base/local_file.h"
#include "engine/base/log.h"
#include "engine/base/number_chars.h"
#include "engine/base/parallel.h"
#include "engine/platform/svg_gradient_units.h"

namespace engine {
namespace {

// Rasters unused for this many drawn frames may be freed (when over the
// budget).
constexpr uint64_t RASTER_TTL_FRAMES = 300;
// Threads that make rasters together (start-up).
constexpr size_t MAX_WORKERS = 8;
// Longest side of a raster. Larger requests are clamped to it, so a picture drawn bigger than this
// is scaled up from the capped raster.
constexpr int MAX_RASTER_SIDE = 4096;
// Sizes within one bucket share a raster: steps of 25%.
constexpr double BUCKET_STEP = 1.25;

// Runs job(0) .. job(count - 1) on the picture workers. SDL keeps an error
// buffer per thread that raised an error (a broken picture): worker threads
// SDL did not make free theirs before they end.
void OnPictureWorkers(size_t count, const std::function<void(size_t)>& job) {
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<size_t> next{0};
  RunOnWorkers(WorkerCount(count, MAX_WORKERS), [&] {
    for (size_t i = next++; i < count; i = next++) job(i);
    if (std::this_thread::get_id() != caller) SDL_TLSCleanup();
  });
}

int BucketIndex(float pixels) {
  double p = std::clamp(static_cast<double>(pixels), 1.0, static_cast<double>(MAX_RASTER_SIDE));
  return static_cast<int>(std::ceil(std::log(p) / std::log(BUCKET_STEP) - 1e-9));
}

// The largest size a bucket stands for, so a raster made for it covers the sizes that share it:
// bucket 21 gives 1.25^21 = 108.4, rounded up to 109. The top bucket, 38, would exceed the limit
// and is clamped to it.
int BucketSize(int bucket) {
  return std::clamp(static_cast<int>(std::ceil(std::pow(BUCKET_STEP, bucket) - 1e-9)), 1, MAX_RASTER_SIDE);
}

// Names are asset paths below pictures/: letters, digits, '_', '-', '.', and
// '/' for sub-folders, never climbing out.
bool IsValidName(std::string_view name) {
  // Two dots in a row are refused anywhere in the name, not just as a path part, so "a..b" is
  // invalid too.
  if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == '/';
  });
}

// True when every pixel of the surface is fully opaque.
bool IsOpaque(SDL_Surface* surface) {
  if (surface->format->Amask == 0) return true;
  if (surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return false;
  const uint32_t mask = surface->format->Amask;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                        static_cast<ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] & mask) != mask) return false;
  }
  return true;
}

// A raster scaled to a size that is not a whole number of pixels has a last
// column or row only partly covered. When all the rest is opaque, that edge
// is given the colours beside it, so an opaque picture comes out opaque
// (and can be copied without blending, hiding what is under it).
void CloseOpaqueEdges(SDL_Surface* surface) {
  if (surface->format->BytesPerPixel != 4 || surface->format->Amask == 0 || SDL_MUSTLOCK(surface)) return;
  if (surface->w < 2 || surface->h < 2) return;
  const uint32_t mask = surface->format->Amask;
  const auto row = [&](int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch);
  };
  for (int y = 0; y + 1 < surface->h; ++y) {
    const uint32_t* r = row(y);
    for (int x = 0; x + 1 < surface->w; ++x)
      if ((r[x] & mask) != mask) return;
  }
  for (int y = 0; y < surface->h; ++y) row(y)[surface->w - 1] = row(y)[surface->w - 2];
  std::copy(row(surface->h - 2), row(surface->h - 2) + surface->w, row(surface->h - 1));
}

// The SVG text rasterised at (width, height) (0: its own size), or null
// with `error` set. Safe on any thread.
SDL_Surface* RasteriseSvg(const std::string& svg_text, int width, int height, std::string* error) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg_text.data(), static_cast<int>(svg_text.size()));
  SDL_Surface* surface = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (rw != nullptr) SDL_RWclose(rw);
  if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
    if (error != nullptr) *error = surface == nullptr ? IMG_GetError() : "empty picture";
    if (surface != nullptr) SDL_FreeSurface(surface);
    return nullptr;
  }
  CloseOpaqueEdges(surface);
  return surface;
}

// Returns null when SDL cannot make the texture. The surface still belongs to the caller, who must
// free it either way. Linear scaling matters because the drawn size seldom equals the raster's.
SDL_Texture* ToTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture != nullptr) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  return texture;
}

// A number attribute of the <svg> element ("512", "512px", "0 0 512 512"
// for viewBox: the numbers in order), or nothing.
std::vector<double> SvgAttributeNumbers(std::string_view svg_tag, std::string_view attribute) {
  std::vector<double> numbers;
  std::string key(" ");
  key.append(attribute).append("=\"");
  const size_t at = svg_tag.find(key);
  if (at == std::string_view::npos) return numbers;
  const size_t start = at + key.size();
  const size_t end = svg_tag.find('"', start);
  if (end == std::string_view::npos) return numbers;
  const std::string_view value = svg_tag.substr(start, end - start);
  const char* p = value.data();
  const char* last = value.data() + value.size();
  while (p < last) {
    while (p < last && (*p == ' ' || *p == ',')) ++p;
    if (p == last) break;
    double number = 0;
    const auto [next, ec] = FromChars(p, last, number);
    if (ec != std::errc()) return {};
    numbers.push_back(number);
    p = next;
    if (std::string_view(p, static_cast<size_t>(last - p)).starts_with("px")) p += 2;
  }
  return numbers;
}

// The size the SVG declares for itself, as the rasteriser reads it: its
// width and height in pixels, else its viewBox, as given (not yet checked
// against the largest raster). Nothing when it declares neither in a form
// read here.
std::optional<std::pair<double, double>> DeclaredSvgSize(std::string_view svg_text) {
  const size_t open = svg_text.find("<svg");
  const size_t close = open == std::string_view::npos ? open : svg_text.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  std::string tag(svg_text.substr(open, close - open));
  std::replace_if(
      tag.begin(), tag.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
  const auto width = SvgAttributeNumbers(tag, "width");
  const auto height = SvgAttributeNumbers(tag, "height");
  double w = 0, h = 0;
  if (width.size() == 1 && height.size() == 1) {
    w = width[0];
    h = height[0];
  } else if (const auto box = SvgAttributeNumbers(tag, "viewBox"); box.size() == 4) {
    w = box[2];
    h = box[3];
  }
  if (!(w > 0 && h > 0)) return std::nullopt;
  return std::pair{w, h};
}

// True when an <svg> element after the first declares a width or height
// of 0 or less. The rasteriser takes the size of the last <svg> element it
// reads, and fails on such a size while keeping what it had parsed (a leak
// inside the image library), so such a text is refused before it is read.
bool InnerSvgDeclaresNoSize(std::string_view svg_text) {
  size_t open = svg_text.find("<svg");
  while ((open = svg_text.find("<svg", open + 4)) != std::string_view::npos) {
    const size_t close = svg_text.find('>', open);
    if (close == std::string_view::npos) return false;
    std::string tag(svg_text.substr(open, close - open));
    std::replace_if(
        tag.begin(), tag.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    for (const std::string_view attribute : {"width", "height"}) {
      const auto numbers = SvgAttributeNumbers(tag, attribute);
      if (numbers.size() == 1 && !(numbers[0] > 0)) return true;
    }
  }
  return false;
}

// The size a PNG declares in its header (the IHDR chunk, which must come
// first after the signature), or nothing when the bytes are no PNG.
std::optional<std::pair<double, double>> DeclaredPngSize(std::string_view bytes) {
  static constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n";
  if (bytes.size() < 24 || !bytes.starts_with(SIGNATURE) || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  const auto big_endian = [&](size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<double>(value);
  };
  return std::pair{big_endian(16), big_endian(20)};
}

// Empty when a picture of the declared size can be drawn; else the refusal.
// No raster the game draws is larger than MAX_RASTER_SIDE on a side, so a
// larger declaration is refused before any pixel is made.
std::string RefuseOversize(const std::string& file, std::pair<double, double> size) {
  if (size.first <= MAX_RASTER_SIDE && size.second <= MAX_RASTER_SIDE) return {};
  return fmt::format("{}: declares {} x {} pixels, above the largest picture drawn ({} x {}); not loaded", file,
                     size.first, size.second, MAX_RASTER_SIDE, MAX_RASTER_SIDE);
}

// Side of the raster that checks an SVG at start-up: small, since a full-size
// raster of every picture made start-up take seconds.
constexpr int PROBE_SIDE = 16;

// The size of the raster of an SVG text at (width, height) (0: its own
// size), or nothing when it does not rasterise. Safe on any thread.
std::optional<std::pair<int, int>> SvgRasterSize(const std::string& svg_text, int width, int height,
                                                 std::string* error) {
  SDL_Surface* surface = RasteriseSvg(svg_text, width, height, error);
  if (surface == nullptr) return std::nullopt;
  const std::pair size{surface->w, surface->h};
  SDL_FreeSurface(surface);
  return size;
}

}  // namespace

PictureLibrary::PictureLibrary(SDL_Renderer* renderer, std::filesystem::path assets_dir)
    : _renderer(renderer), _assets_dir(std::move(assets_dir)) {}

PictureLibrary::~PictureLibrary() {
  _queue.Stop();
  for (Made& made : _made)
    if (made.surface != nullptr) SDL_FreeSurface(made.surface);
  for (auto& [name, entry] : _entries) {
    if (entry.png.texture != nullptr) SDL_DestroyTexture(entry.png.texture);
    for (auto& [bucket, raster] : entry.rasters) SDL_DestroyTexture(raster.texture);
  }
}

std::vector<std::string> PictureLibrary::Preload(std::span<const std::string> names) {
  std::vector<std::string> errors;
  // New names, in order; reading and checking SVG files is most of
  // start-up and touches no renderer, so it runs on several threads.
  std::vector<std::pair<const std::string*, Entry*>> fresh;
  for (const std::string& name : names) {
    auto [it, inserted] = _entries.try_emplace(name);
    if (inserted) {
      fresh.emplace_back(&it->first, &it->second);
    } else if (!it->second.ok) {
      errors.push_back(fmt::format("picture '{}' could not be loaded earlier", name));
    }
  }
  std::vector<std::optional<std::string>> svg_errors(fresh.size());
  OnPictureWorkers(fresh.size(), [&](size_t i) { svg_errors[i] = LoadSvg(*fresh[i].first, *fresh[i].second); });
  for (size_t i = 0; i < fresh.size(); ++i) {
    std::string error = svg_errors[i] ? std::move(*svg_errors[i]) : Load(*fresh[i].first, *fresh[i].second);
    if (!error.empty()) {
      log::Error(error);
      errors.push_back(std::move(error));
    }
  }
  return errors;
}

std::optional<std::string> PictureLibrary::LoadSvg(const std::string& name, Entry& entry) const {
  if (!IsValidName(name)) return std::nullopt;
  std::error_code ec;
  const auto svg_path = _assets_dir / ("pictures/" + name + ".svg");
  if (!std::filesystem::exists(svg_path, ec)) return std::nullopt;
  entry.svg = true;
  entry.file = svg_path.string();
  LocalFileRead read = ReadLocalFile(svg_path, kPictureFileBytes);
  if (!read.Ok()) return std::move(read.error);
  entry.svg_text = BoundingBoxGradientsInPercent(read.text);
  if (entry.svg_text.find_first_not_of(" \t\r\n") == std::string::npos)
    return fmt::format("{}: the file is empty", entry.file);
  if (entry.svg_text.find("<svg") == std::string::npos)
    return fmt::format("{}: not an SVG document (no <svg> element)", entry.file);
  if (entry.svg_text.find("</svg>") == std::string::npos)
    return fmt::format("{}: broken SVG (the <svg> element is never closed)", entry.file);
  // The size is read from the text before anything is rasterised: a
  // picture that declares no size of its own is not drawn at a guess.
  const auto declared = DeclaredSvgSize(entry.svg_text);
  if (!declared)
    return fmt::format("{}: the SVG declares no size (width and height in pixels, or a viewBox)", entry.file);
  if (std::string refusal = RefuseOversize(entry.file, *declared); !refusal.empty()) return refusal;
  if (InnerSvgDeclaresNoSize(entry.svg_text))
    return fmt::format("{}: broken SVG (an inner <svg> element declares a size of 0)", entry.file);
  std::string error;
  if (!SvgRasterSize(entry.svg_text, PROBE_SIDE, PROBE_SIDE, &error))
    return fmt::format("{}: broken SVG ({})", entry.file, error);
  entry.natural_width = static_cast<int>(std::ceil(declared->first));
  entry.natural_height = static_cast<int>(std::ceil(declared->second));
  entry.ok = true;
  return std::string();
}

std::string PictureLibrary::Load(const std::string& name, Entry& entry) {
  if (!IsValidName(name)) return fmt::format("picture '{}': not a valid picture name", name);
  if (auto svg = LoadSvg(name, entry)) return std::move(*svg);
  std::error_code ec;
  const std::string svg_file = "pictures/" + name + ".svg";
  const std::string png_file = "pictures/" + name + ".png";
  const auto png_path = _assets_dir / png_file;
  if (std::filesystem::exists(png_path, ec)) {
    entry.file = png_path.string();
    const LocalFileRead read = ReadLocalFile(png_path, kPictureFileBytes);
    if (!read.Ok()) return read.error;
    const auto declared = DeclaredPngSize(read.text);
    if (!declared) return fmt::format("{}: broken PNG (no PNG header)", entry.file);
    if (std::string refusal = RefuseOversize(entry.file, *declared); !refusal.empty()) return refusal;
    SDL_RWops* rw = SDL_RWFromConstMem(read.text.data(), static_cast<int>(read.text.size()));
    SDL_Surface* surface = rw != nullptr ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw != nullptr) SDL_RWclose(rw);
    if (surface == nullptr) return fmt::format("{}: broken PNG ({})", entry.file, IMG_GetError());
    entry.png.texture = ToTexture(_renderer, surface);
    entry.png.width = surface->w;
    entry.png.height = surface->h;
    entry.png.opaque = IsOpaque(surface);
    SDL_FreeSurface(surface);
    if (entry.png.texture == nullptr) return fmt::format("{}: cannot make a texture ({})", entry.file, SDL_GetError());
    entry.ok = true;
    return {};
  }
  return fmt::format("picture '{}': no file {} or {} in {}", name, svg_file, png_file, _assets_dir.string());
}

PictureLibrary::Entry& PictureLibrary::Lookup(std::string_view name) {
  auto it = _entries.find(std::string(name));
  if (it == _entries.end()) {
    // The entry goes into the map before loading, so a failure is remembered and later lookups
    // return it without touching the disk.
    it = _entries.try_emplace(std::string(name)).first;
    std::string error = Load(it->first, it->second);
    if (!error.empty()) log::Error("Cannot draw {}", error);
  }
  return it->second;
}

SizeF PictureLibrary::NaturalSize(std::string_view name) {
  const Entry& entry = Lookup(name);
  if (!entry.ok) return {};
  if (!entry.svg) return {static_cast<float>(entry.png.width), static_cast<float>(entry.png.height)};
  return {static_cast<float>(entry.natural_width), static_cast<float>(entry.natural_height)};
}

std::pair<int, int> PictureLibrary::RasterSize(const Entry& entry, Bucket bucket) {
  // The rasteriser keeps the picture's aspect and fits inside the size
  // asked; ask for the size that covers both drawn sides, so a stretched
  // picture is scaled down, never up.
  const double w = BucketSize(bucket.first), h = BucketSize(bucket.second);
  const double nw = std::max(1, entry.natural_width), nh = std::max(1, entry.natural_height);
  double scale = std::max(w / nw, h / nh);
  scale = std::min(scale, MAX_RASTER_SIDE / std::max(nw, nh));
  return {std::max(1, static_cast<int>(std::ceil(nw * scale - 1e-6))),
          std::max(1, static_cast<int>(std::ceil(nh * scale - 1e-6)))};
}

bool PictureLibrary::Adopt(Entry& entry, Bucket bucket, SDL_Surface* surface, const std::string& error) {
  std::erase(entry.pending, bucket);
  if (surface == nullptr) {
    log::Error("Cannot draw {}: {}", entry.file, error);
    entry.ok = false;
    return false;
  }
  Raster raster;
  raster.texture = ToTexture(_renderer, surface);
  raster.width = surface->w;
  raster.height = surface->h;
  raster.opaque = IsOpaque(surface);
  raster.last_used = _frame;
  SDL_FreeSurface(surface);
  if (raster.texture == nullptr) {
    log::Error("Cannot draw {}: {}", entry.file, SDL_GetError());
    entry.ok = false;
    return false;
  }
  ++_rasterisations;
  auto [it, inserted] = entry.rasters.try_emplace(bucket, raster);
  if (!inserted) {
    SDL_DestroyTexture(raster.texture);  // made twice (asked, then needed at once)
    return true;
  }
  _bytes += static_cast<size_t>(raster.width) * static_cast<size_t>(raster.height) * 4;
  return true;
}

bool PictureLibrary::RasteriseNow(Entry& entry, Bucket bucket) {
  const auto [w, h] = RasterSize(entry, bucket);
  std::string error;
  SDL_Surface* surface = RasteriseSvg(entry.svg_text, w, h, &error);
  return Adopt(entry, bucket, surface, error);
}

void PictureLibrary::AskBackground(Entry& entry, Bucket bucket) {
  if (entry.rasters.contains(bucket) || std::find(entry.pending.begin(), entry.pending.end(), bucket) != entry.pending.end())
    return;
  entry.pending.push_back(bucket);
  const auto [w, h] = RasterSize(entry, bucket);
  Entry* target = &entry;
  // The entry outlives the job: entries are never erased, and the
  // destructor stops the queue first.
  _queue.Post([this, target, bucket, w = w, h = h, caller = std::this_thread::get_id()] {
    Made made{target, bucket, nullptr, {}};
    made.surface = RasteriseSvg(target->svg_text, w, h, &made.error);
    // The queue's thread ends without SDL knowing it (see OnPictureWorkers).
    if (std::this_thread::get_id() != caller) SDL_TLSCleanup();
    std::lock_guard lock(_made_mutex);
    _made.push_back(std::move(made));
  });
}

size_t PictureLibrary::TakeFinished() {
  std::vector<Made> made;
  {
    std::lock_guard lock(_made_mutex);
    made.swap(_made);
  }
  for (Made& m : made) Adopt(*m.entry, m.bucket, m.surface, m.error);
  return made.size();
}

PictureLibrary::View PictureLibrary::ViewOf(Raster& raster) {
  raster.last_used = _frame;
  return {raster.texture, raster.width, raster.height, raster.opaque};
}

PictureLibrary::View PictureLibrary::Get(std::string_view name, SizeF size) {
  Entry& entry = Lookup(name);
  if (!entry.ok) return {};
  if (!entry.svg) return ViewOf(entry.png);
  const Bucket bucket{BucketIndex(size.w), BucketIndex(size.h)};
  if (auto raster = entry.rasters.find(bucket); raster != entry.rasters.end()) return ViewOf(raster->second);
  if (_background && !entry.rasters.empty()) {
    // Another size stands in (scaled) until this one is made off the frame.
    AskBackground(entry, bucket);
    auto nearest = entry.rasters.begin();
    int best = INT32_MAX;
    for (auto it = entry.rasters.begin(); it != entry.rasters.end(); ++it) {
      const int distance = std::abs(it->first.first - bucket.first) + std::abs(it->first.second - bucket.second);
      if (distance < best) best = distance, nearest = it;
    }
    return ViewOf(nearest->second);
  }
  if (!RasteriseNow(entry, bucket)) return {};
  ++_made_in_frame;
  return ViewOf(entry.rasters.at(bucket));
}

PictureLibrary::View PictureLibrary::Find(std::string_view name, SizeF size) {
  Entry& entry = Lookup(name);
  if (!entry.ok) return {};
  if (!entry.svg) return ViewOf(entry.png);
  const auto raster = entry.rasters.find({BucketIndex(size.w), BucketIndex(size.h)});
  return raster != entry.rasters.end() ? ViewOf(raster->second) : View{};
}

void PictureLibrary::Prefetch(std::string_view name, SizeF size) {
  if (!_background) return;
  Entry& entry = Lookup(name);
  if (!entry.ok || !entry.svg) return;
  const Bucket bucket{BucketIndex(size.w), BucketIndex(size.h)};
  if (auto raster = entry.rasters.find(bucket); raster != entry.rasters.end()) {
    raster->second.last_used = _frame;  // a screen beside the window keeps its rasters
    return;
  }
  AskBackground(entry, bucket);
}

std::vector<PictureLibrary::Job> PictureLibrary::Missing(std::span<const Request> requests) {
  std::vector<Job> jobs;
  for (const Request& r : requests) {
    Entry& entry = Lookup(r.name);
    if (!entry.ok || !entry.svg || r.size.w <= 0 || r.size.h <= 0) continue;
    const Bucket bucket{BucketIndex(r.size.w), BucketIndex(r.size.h)};
    if (entry.rasters.contains(bucket) ||
        std::find(entry.pending.begin(), entry.pending.end(), bucket) != entry.pending.end())
      continue;
    if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.entry == &entry && j.bucket == bucket; }))
      continue;
    jobs.push_back(Job{&entry, bucket});
  }
  return jobs;
}

size_t PictureLibrary::Warm(std::span<const Request> requests) {
  const std::vector<Job> jobs = Missing(requests);
  std::vector<Made> made(jobs.size());
  OnPictureWorkers(jobs.size(), [&](size_t i) {
    const auto [w, h] = RasterSize(*jobs[i].entry, jobs[i].bucket);
    made[i].surface = RasteriseSvg(jobs[i].entry->svg_text, w, h, &made[i].error);
  });
  size_t count = 0;
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (jobs[i].entry->ok) {
      count += Adopt(*jobs[i].entry, jobs[i].bucket, made[i].surface, made[i].error) ? 1 : 0;
    } else if (made[i].surface != nullptr) {  // broken by another of its sizes: logged once
      SDL_FreeSurface(made[i].surface);
    }
  }
  return count;
}

size_t PictureLibrary::WarmInBackground(std::span<const Request> requests) {
  if (!_background) return 0;
  std::vector<Job> jobs = Missing(requests);
  if (jobs.empty()) return 0;
  struct Ask {
    Entry* entry;
    Bucket bucket;
    int width, height;
  };
  std::vector<Ask> batch;
  for (const Job& job : jobs) {
    job.entry->pending.push_back(job.bucket);
    const auto [w, h] = RasterSize(*job.entry, job.bucket);
    batch.push_back(Ask{job.entry, job.bucket, w, h});
  }
  // One job for the batch, spread over the picture workers; each raster is
  // handed over as soon as it is made. The entries outlive the job (see
  // AskBackground).
  const size_t count = batch.size();
  _queue.Post([this, batch = std::move(batch), caller = std::this_thread::get_id()] {
    OnPictureWorkers(batch.size(), [&](size_t i) {
      const Ask& ask = batch[i];
      Made made{ask.entry, ask.bucket, nullptr, {}};
      made.surface = RasteriseSvg(ask.entry->svg_text, ask.width, ask.height, &made.error);
      std::lock_guard lock(_made_mutex);
      _made.push_back(std::move(made));
    });
    if (std::this_thread::get_id() != caller) SDL_TLSCleanup();
  });
  return count;
}

void PictureLibrary::EndFrame() {
  ++_frame;
  if (_bytes > _budget) Evict();
}

void PictureLibrary::Evict() {
  // Longest unused first, among those unused for a while, until under the
  // budget.
  std::vector<std::pair<uint64_t, std::pair<Entry*, Bucket>>> idle;
  for (auto& [name, entry] : _entries)
    for (auto& [bucket, raster] : entry.rasters)
      if (_frame - raster.last_used > RASTER_TTL_FRAMES) idle.push_back({raster.last_used, {&entry, bucket}});
  std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [last_used, where] : idle) {
    if (_bytes <= _budget) break;
    auto it = where.first->rasters.find(where.second);
    _bytes -= static_cast<size_t>(it->second.width) * static_cast<size_t>(it->second.height) * 4;
    SDL_DestroyTexture(it->second.texture);
    where.first->rasters.erase(it);
  }
}

size_t PictureLibrary::RasterCount() const {
  size_t count = 0;
  for (const auto& [name, entry] : _entries) count += entry.rasters.size();
  return count;
}

size_t PictureLibrary::PendingCount() const {
  size_t count = 0;
  for (const auto& [name, entry] : _entries) count += entry.pending.size();
  return count;
}

}  // namespace engine
