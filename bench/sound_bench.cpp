// Cost of the synthesised sounds: the music track rendered at start-up
// (before the first frame), each effect rendered on its first use or by the
// warm-up (one a frame), and the whole set. Rendering at 44.1 kHz, stereo.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "sound/sound_recipes.h"

namespace {

using Tavrix::Sound::SoundRecipes;

constexpr int RATE = 44100;

void BM_RenderMusic(benchmark::State& state) {
  for (auto _ : state) {
    auto buffer = SoundRecipes::Builtin().Render(SoundRecipes::MUSIC_VILLAGE, RATE);
    benchmark::DoNotOptimize(buffer);
  }
}
BENCHMARK(BM_RenderMusic)->Unit(benchmark::kMillisecond);

// The slowest single effect decides the worst frame of the warm-up.
void BM_RenderEffect(benchmark::State& state, std::string name) {
  for (auto _ : state) {
    auto buffer = SoundRecipes::Builtin().Render(name, RATE);
    benchmark::DoNotOptimize(buffer);
  }
}
BENCHMARK_CAPTURE(BM_RenderEffect, ClickButton, std::string("ClickButton"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderEffect, WorkSlot, std::string("WorkSlot"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderEffect, BuyBuilding, std::string("BuyBuilding"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderEffect, BigCoin3, std::string("BigCoin3"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderEffect, Rage3, std::string("Rage3"))->Unit(benchmark::kMillisecond);

void BM_RenderAllEffects(benchmark::State& state) {
  std::vector<std::string> names = SoundRecipes::Builtin().Names();
  std::erase(names, std::string(SoundRecipes::MUSIC_VILLAGE));
  for (auto _ : state) {
    for (const std::string& name : names) {
      auto buffer = SoundRecipes::Builtin().Render(name, RATE);
      benchmark::DoNotOptimize(buffer);
    }
  }
  state.counters["effects"] = static_cast<double>(names.size());
}
BENCHMARK(BM_RenderAllEffects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
