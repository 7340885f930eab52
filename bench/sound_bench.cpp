// Cost of the synthesised sounds: the music stream (made on the audio thread
// as the device pulls it: its lead-in when it starts, then each block of
// 1024 frames), each effect rendered on its first use or by the warm-up (one
// a frame), and the whole set. Rendering at 44.1 kHz, stereo.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/score.h"

#include "sound/sound_recipes.h"

namespace {

using Tavrix::Sound::SoundRecipes;

constexpr int RATE = 44100;

void BM_MusicStreamStart(benchmark::State& state) {
  const auto score = SoundRecipes::Builtin().ScoreOf(SoundRecipes::MUSIC_VILLAGE);
  for (auto _ : state) {
    engine::synth::ScoreStream stream(score, RATE, SoundRecipes::SeedFor(SoundRecipes::MUSIC_VILLAGE));
    benchmark::DoNotOptimize(stream);
  }
}
BENCHMARK(BM_MusicStreamStart)->Unit(benchmark::kMillisecond);

// One mixer block; the counter is the share of real time the stream takes.
void BM_MusicStreamBlock(benchmark::State& state) {
  const auto score = SoundRecipes::Builtin().ScoreOf(SoundRecipes::MUSIC_VILLAGE);
  engine::synth::ScoreStream stream(score, RATE, SoundRecipes::SeedFor(SoundRecipes::MUSIC_VILLAGE));
  std::vector<int16_t> block(2 * 1024);
  for (auto _ : state) {
    stream.Render(block);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
  state.counters["realtime_share"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1024.0 / RATE,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MusicStreamBlock)->Unit(benchmark::kMicrosecond);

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
