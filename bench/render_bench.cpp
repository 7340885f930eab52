// Cost of drawing with the headless software renderer at the default window
// size (540 x 960): an empty frame, and frames of 500 quads, pictures or texts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/sdl_renderer.h"

namespace {

// Gives each benchmark its own renderer over a temporary assets directory that holds one small
// picture, written from this text. QuadAt spreads the items over the window by formula, so every
// run draws the same frame. Each loop clears, draws and presents, so the empty frame's time is
// contained in all the others and can be subtracted. The `turned` argument selects upright or
// rotated items.
const char* COIN_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
                       R"(<circle cx="32" cy="32" r="30" fill="#f5c542" stroke="#a8741a" stroke-width="4"/>)"
                       R"(<circle cx="32" cy="32" r="18" fill="none" stroke="#fff3b0" stroke-width="3"/></svg>)";

struct BenchRenderer {
  BenchRenderer() {
    dir = std::filesystem::temp_directory_path() / "reelhaven_render_bench";
    std::filesystem::create_directories(dir / "pictures");
    // The stream is a temporary, closed at the end of this statement, so the picture is complete
    // on disk before the renderer opens.
    std::ofstream(dir / "pictures/coin.svg") << COIN_SVG;
    engine::RendererOptions options;
    options.headless = true;
    options.assets_dir = dir;
    std::string error;
    renderer = engine::SdlRenderer::Open(options, error);
    if (!renderer) throw std::runtime_error(error);
  }
  ~BenchRenderer() {
    // Released before its assets directory is deleted.
    renderer.reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::unique_ptr<engine::SdlRenderer> renderer;
};

// `turned`: three quads in four are rotated (the slow path of software
// rendering); otherwise all stand upright, as most of the game's UI does.
engine::DrawQuad QuadAt(int i, float size, bool turned) {
  // The remainders keep x in 20 to 519 and y in 20 to 939. For i = 10 the place is (390, 550) and
  // the turned angle 30, from the cycle 0, 15, 30, 45. The colour casts wrap modulo 256, so i = 37
  // gives a red of 259 - 256 = 3.
  return {{static_cast<float>(20 + (i * 37) % 500), static_cast<float>(20 + (i * 53) % 920)},
          {size, size},
          turned ? static_cast<float>((i % 4) * 15) : 0.f,
          {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i), 200, 220}};
}

void BM_EmptyFrame(benchmark::State& state) {
  BenchRenderer bench;
  for (auto _ : state) {
    bench.renderer->Clear({20, 24, 40, 255});
    bench.renderer->Present();
  }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_500Quads(benchmark::State& state) {
  BenchRenderer bench;
  for (auto _ : state) {
    bench.renderer->Clear({20, 24, 40, 255});
    for (int i = 0; i < 500; ++i) bench.renderer->DrawRect(QuadAt(i, 40, state.range(0) != 0));
    bench.renderer->Present();
  }
}
BENCHMARK(BM_500Quads)->ArgName("turned")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_500Pictures(benchmark::State& state) {
  BenchRenderer bench;
  for (auto _ : state) {
    bench.renderer->Clear({20, 24, 40, 255});
    for (int i = 0; i < 500; ++i) {
      // Sizes cycle through 40, 60 and 80, so the one picture is drawn at three scales.
      engine::DrawQuad quad = QuadAt(i, static_cast<float>(40 + (i % 3) * 20), state.range(0) != 0);
      // Replaces the varying, partly transparent colour from QuadAt with opaque white.
      quad.color = {255, 255, 255, 255};
      engine::Fill fill;
      // One picture in ten, 50 per frame, is drawn with a radial fill of 0.6; the others keep the
      // default fill.
      if (i % 10 == 0) fill = {engine::FillMethod::Radial, 0.6f};
      bench.renderer->DrawPicture("coin", quad, fill);
    }
    bench.renderer->Present();
  }
}
BENCHMARK(BM_500Pictures)->ArgName("turned")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_500Texts(benchmark::State& state) {
  BenchRenderer bench;
  engine::TextStyle style;
  style.size = 28;
  style.outline = 2;
  for (auto _ : state) {
    bench.renderer->Clear({20, 24, 40, 255});
    for (int i = 0; i < 500; ++i) {
      engine::DrawQuad box = QuadAt(i, 120, state.range(0) != 0);
      box.color = {255, 255, 255, 255};
      // Gives 50 distinct strings, each drawn ten times per frame. Building the string is part of
      // the measured time.
      bench.renderer->DrawText(std::to_string(i % 50) + "K coins", style, box);
    }
    bench.renderer->Present();
  }
}
BENCHMARK(BM_500Texts)->ArgName("turned")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
