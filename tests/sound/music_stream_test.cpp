// The music is a score synthesised while it plays: the stream must sound
// exactly like the whole loop rendered at once (the way it was made before),
// and rendering it costs nothing until samples are pulled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/score.h"
#include "engine/audio/synth.h"
#include "sound/sound_recipes.h"

namespace Tavrix::Sound::test {
namespace {

using engine::synth::Buffer;
using engine::synth::Score;

constexpr int RATE = 44100;

// The whole loop at once: every note rendered and mixed into its bus, the
// buses filtered and mixed, and everything past the loop's end added back
// onto its start. Not yet scaled by the score's gain.
Buffer WholeLoop(const Score& score) {
  engine::synth::Synth synth(RATE, SoundRecipes::SeedFor(SoundRecipes::MUSIC_VILLAGE));
  std::vector<Buffer> buses(score.buses.size(), Buffer(RATE));
  for (const auto& note : score.notes) {
    engine::synth::Tone tone = score.parts[note.part].instrument;
    tone.frequency = note.frequency;
    tone.duration = note.duration;
    buses[score.parts[note.part].bus].Mix(synth.Render(tone), note.start, note.gain);
  }
  Buffer out(RATE, score.loop_seconds);
  for (size_t b = 0; b < buses.size(); ++b) {
    const auto& bus = score.buses[b];
    if (bus.low_pass_hz > 0) buses[b].LowPass(bus.low_pass_hz);
    if (bus.echo_delay > 0) buses[b].Echo(bus.echo_delay, bus.echo_feedback, bus.echo_repeats);
    out.Mix(buses[b], 0, bus.gain);
  }
  const size_t frames = static_cast<size_t>(std::llround(score.loop_seconds * RATE));
  auto& samples = out.Samples();
  for (size_t i = frames * 2; i < samples.size(); ++i) samples[i % (frames * 2)] += samples[i];
  samples.resize(frames * 2);
  return out;
}

TEST(MusicStream, PlaysTheLoopExactlyAsTheWholeRenderAndRepeatsIt) {
  const auto score = SoundRecipes::Builtin().ScoreOf(SoundRecipes::MUSIC_VILLAGE);
  ASSERT_NE(score, nullptr);
  EXPECT_FALSE(SoundRecipes::Builtin().Render(SoundRecipes::MUSIC_VILLAGE, RATE).has_value());

  Buffer whole = WholeLoop(*score);
  // The gain the score carries brings the loudest sample to 0.6.
  EXPECT_NEAR(score->gain, 0.6 / whole.Peak(), 1e-9 * score->gain);
  whole.Gain(score->gain);
  const std::vector<int16_t> expected = whole.ToPcm16().samples;

  engine::synth::ScoreStream stream(score, RATE, SoundRecipes::SeedFor(SoundRecipes::MUSIC_VILLAGE));
  ASSERT_EQ(static_cast<size_t>(stream.LoopFrames()) * 2, expected.size());
  // Pulled in blocks of an odd size, twice through the loop.
  std::vector<int16_t> played;
  std::vector<int16_t> block(2 * 1021);
  while (played.size() < 2 * expected.size()) {
    stream.Render(block);
    played.insert(played.end(), block.begin(), block.end());
  }
  int largest = 0;
  for (size_t i = 0; i < 2 * expected.size(); ++i) {
    largest = std::max(largest, std::abs(played[i] - expected[i % expected.size()]));
  }
  // Sums made in another order may round one step apart, no more.
  EXPECT_LE(largest, 1);
}

}  // namespace
}  // namespace Tavrix::Sound::test
