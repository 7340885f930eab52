/*
 * Renders short sounds with a synth and checks them by measurement: level, pitch, peak and length
 * are read back from the samples. Level and Frequency are the two probes, and both read the left
 * channel of interleaved stereo, where frame i holds its left sample at 2 * i. Coin and Whoosh
 * build whole recipes by chaining effects on a rendered buffer, and the determinism test compares
 * their PCM output between synths. Expected values are worked out from the tone's settings, with
 * tolerances that cover frame rounding.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace engine::synth {
namespace {

constexpr int RATE = 44100;

// Mean absolute level of the left channel between two times.
double Level(const Buffer& b, double from, double to) {
  // The end is clamped to the buffer, so a window that runs past the last frame averages only the
  // frames that exist.
  size_t a = static_cast<size_t>(from * b.Rate()), z = std::min(b.Frames(), static_cast<size_t>(to * b.Rate()));
  double sum = 0;
  for (size_t i = a; i < z; ++i) sum += std::fabs(b.Samples()[2 * i]);
  // An empty window gives 0 instead of a division by zero.
  return z > a ? sum / static_cast<double>(z - a) : 0;
}

// Crossings of zero going up on the left channel, per second.
double Frequency(const Buffer& b, double from, double to) {
  // The end is not clamped here, so callers must keep `to` within the buffer.
  size_t a = static_cast<size_t>(from * b.Rate()), z = static_cast<size_t>(to * b.Rate());
  int crossings = 0;
  for (size_t i = a + 1; i < z; ++i)
    if (b.Samples()[2 * (i - 1)] < 0 && b.Samples()[2 * i] >= 0) ++crossings;
  // Whole crossings are counted, so the result moves in steps of 1 / (to - from): 10 Hz for a 0.1
  // s window. Tolerances have to allow for that.
  return crossings / (to - from);
}

// A coin sound and a whoosh, as the game's recipes will make them.
Buffer Coin(Synth& synth) {
  Tone tone;
  tone.wave = Wave::Square;
  tone.frequency = NoteFrequency("B5");
  tone.duration = 0.06;
  tone.gain = 0.4;
  tone.envelope = {0.002, 0.03, 0.6, 0.08};
  std::array<Note, 2> notes{{{NoteFrequency("B5"), 0, 0.06, 1}, {NoteFrequency("E6"), 0.07, 0.2, 1}}};
  // Echo comes before Normalize so that the peak is measured with the repeats mixed in. The fade
  // comes last because it only lowers the ends.
  return synth.Sequence(tone, notes).Echo(0.09, 0.35, 2).Normalize(0.8).FadeEdges(0.002);
}

Buffer Whoosh(Synth& synth) {
  Tone tone;
  tone.wave = Wave::Noise;
  tone.frequency = RATE;
  tone.duration = 0.3;
  tone.envelope = {0.1, 0.1, 0.5, 0.1};
  // Filtering changes the noise's peak, so the level is set after it.
  return synth.Render(tone).LowPass(1200).Normalize(0.7);
}

TEST(Synth, ToneHasItsLengthPitchAndEnvelope) {
  Synth synth(RATE, 1);
  Tone tone;
  tone.wave = Wave::Sine;
  tone.frequency = 440;
  tone.duration = 0.5;
  tone.gain = 0.5;
  tone.envelope = {0.1, 0.1, 0.5, 0.2};
  Buffer b = synth.Render(tone);
  // 0.5 s held plus 0.2 s of release, to within one frame.
  EXPECT_NEAR(b.Seconds(), 0.7, 1.0 / RATE);
  EXPECT_NEAR(Frequency(b, 0.1, 0.5), 440, 5);
  // A centred tone is scaled by cos(pi/4) * sqrt2, which is 1, so the peak is the plain gain of
  // 0.5.
  EXPECT_NEAR(b.Peak(), 0.5 * std::cos(std::numbers::pi / 4) * std::numbers::sqrt2, 0.01);
  // Attack rises, decay falls to the sustain level, release falls to silence.
  EXPECT_LT(Level(b, 0.0, 0.03), Level(b, 0.07, 0.1));
  // The decay goes from 1 to 0.5 in 0.1 s, so its first 0.02 s averages about 0.95, some 1.9 times
  // the sustain level.
  EXPECT_GT(Level(b, 0.1, 0.12), Level(b, 0.3, 0.45) * 1.6);
  // A sine's mean absolute value is 2/pi of its peak: 0.5 gain * 0.5 sustain * 2/pi is about
  // 0.159.
  EXPECT_NEAR(Level(b, 0.3, 0.45), 0.5 * 0.5 * 2 / std::numbers::pi, 0.01);
  EXPECT_LT(Level(b, 0.68, 0.7), 0.02);
  EXPECT_NEAR(b.Samples().back(), 0.f, 1e-4);
}

TEST(Synth, EnvelopeReleasesFromWhereverItIs) {
  Envelope e{0.2, 0.1, 0.5, 0.1};
  EXPECT_DOUBLE_EQ(e.Level(0.1, 1.0), 0.5);
  // Halfway through the decay from 1 to 0.5.
  EXPECT_DOUBLE_EQ(e.Level(0.25, 1.0), 0.75);
  EXPECT_DOUBLE_EQ(e.Level(0.6, 1.0), 0.5);
  // Let go during the attack: release starts from 0.5, not from sustain.
  EXPECT_DOUBLE_EQ(e.Level(0.15, 0.1), 0.25);
  // 0.15 s after letting go, which is longer than the 0.1 s release.
  EXPECT_DOUBLE_EQ(e.Level(0.25, 0.1), 0.0);
}

TEST(Synth, SweepAndVibratoMovePitch) {
  Synth synth(RATE, 1);
  Tone tone;
  tone.frequency = 200;
  tone.end_frequency = 800;
  tone.duration = 1.0;
  tone.envelope = {0, 0, 1, 0};
  Buffer up = synth.Render(tone);
  // A sweep by equal ratios is at 200 * 4^0.05, about 214, in the middle of the first window and
  // at about 746 in the middle of the last.
  EXPECT_NEAR(Frequency(up, 0.0, 0.1), 215, 20);
  EXPECT_NEAR(Frequency(up, 0.9, 1.0), 750, 40);

  tone.end_frequency = 0;
  tone.frequency = 440;
  // Five cycles a second make a period of 0.2 s, so each 0.1 s window below holds one side of the
  // swing.
  tone.vibrato_rate = 5;
  tone.vibrato_depth = 2;
  Buffer wobble = synth.Render(tone);
  // A quarter vibrato period up, then a quarter down.
  EXPECT_GT(Frequency(wobble, 0.0, 0.1), 450);
  EXPECT_LT(Frequency(wobble, 0.1, 0.2), 430);
}

TEST(Synth, EveryWaveStaysInRangeAndPcmIsClamped) {
  Synth synth(RATE, 7);
  for (Wave wave : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw, Wave::Noise}) {
    Tone tone;
    tone.wave = wave;
    tone.gain = 1;
    tone.pan = -1;
    Buffer b = synth.Render(tone);
    EXPECT_GT(b.Peak(), 0.5) << static_cast<int>(wave);
    // Hard left carries the full sqrt2 that a centred tone has reduced to 1, hence the factor in
    // the limit.
    EXPECT_LE(b.Peak(), 1.5 * std::numbers::sqrt2) << static_cast<int>(wave);
    // Hard left: the right channel is silent.
    double right = 0;
    for (size_t i = 0; i < b.Frames(); ++i)
      right = std::max(right, static_cast<double>(std::fabs(b.Samples()[2 * i + 1])));
    EXPECT_LT(right, 1e-6);
  }
  Buffer loud(RATE, 0.01);
  for (float& s : loud.Samples()) s = 3.f;
  Pcm16 pcm = loud.ToPcm16();
  EXPECT_EQ(pcm.samples.front(), 32767);
  EXPECT_EQ(pcm.rate, RATE);
  EXPECT_EQ(pcm.channels, 2);
  EXPECT_EQ(pcm.Frames(), loud.Frames());
  loud.SoftClip(0.8);
  EXPECT_LE(loud.Peak(), 1.0);
  EXPECT_GT(loud.Peak(), 0.95);
}

TEST(Synth, MixingChordsAndEchoes) {
  Synth synth(RATE, 3);
  Tone tone;
  tone.duration = 0.2;
  tone.gain = 0.9;
  tone.envelope = {0, 0, 1, 0};
  const std::array<double, 3> major{NoteFrequency("C4"), NoteFrequency("E4"), NoteFrequency("G4")};
  Buffer chord = synth.Chord(tone, major);
  EXPECT_NEAR(chord.Seconds(), 0.2, 1.0 / RATE);
  // The limit is one tone's peak of 0.9, so three notes must not add up to 2.7.
  EXPECT_LE(chord.Peak(), 0.9 * std::numbers::sqrt2 * std::cos(std::numbers::pi / 4) + 1e-6);

  Buffer echo = synth.Render(tone);
  double dry_peak = echo.Peak();
  echo.Echo(0.3, 0.5, 2);
  EXPECT_NEAR(echo.Seconds(), 0.8, 1.0 / RATE);
  // The second repeat starts at 0.6 s and has been halved twice, which gives 0.25 of the dry
  // level.
  EXPECT_NEAR(Level(echo, 0.6, 0.8) / Level(echo, 0.0, 0.2), 0.25, 0.01);
  EXPECT_NEAR(echo.Peak(), dry_peak, 1e-6);  // the repeats do not overlap here

  Buffer mix(RATE);
  mix.Mix(chord, 0.5, 2.0);
  // The empty buffer grows to hold the chord: 0.5 s of offset plus 0.2 s of sound.
  EXPECT_NEAR(mix.Seconds(), 0.7, 1.0 / RATE);
  EXPECT_EQ(Level(mix, 0.0, 0.5), 0.0);
  mix.Normalize(0.5);
  EXPECT_NEAR(mix.Peak(), 0.5, 1e-6);
  Buffer silence = synth.Silence(0.1);
  // Silence has a peak of 0, and a gain divided by that peak would turn the samples into NaN.
  silence.Normalize();
  EXPECT_EQ(silence.Peak(), 0.0);
}

TEST(Synth, RecipesAreDeterministicAndDistinct) {
  Synth a(RATE, 42), b(RATE, 42), other(RATE, 43);
  // Both synths make the same calls in the same order, so any random state they carry advances
  // alike.
  EXPECT_EQ(Coin(a).ToPcm16().samples, Coin(b).ToPcm16().samples);
  Pcm16 whoosh_a = Whoosh(a).ToPcm16();
  EXPECT_EQ(whoosh_a.samples, Whoosh(b).ToPcm16().samples);
  EXPECT_NE(whoosh_a.samples, Whoosh(other).ToPcm16().samples);
  Pcm16 coin = Coin(a).ToPcm16();
  EXPECT_NE(coin.samples.size(), whoosh_a.samples.size());
  // Normalize set the peak to 0.8, and the later 2 ms edge fade must leave it standing.
  EXPECT_GT(Coin(a).Peak(), 0.79);
}

TEST(Synth, NoteNames) {
  EXPECT_DOUBLE_EQ(NoteFrequency("A4"), 440.0);
  EXPECT_NEAR(NoteFrequency("C4"), 261.63, 0.01);
  EXPECT_DOUBLE_EQ(NoteFrequency("C#4"), NoteFrequency("Db4"));
  EXPECT_DOUBLE_EQ(NoteFrequency("A5"), 880.0);
  EXPECT_NEAR(NoteFrequency("C-1"), 8.18, 0.01);
  // Octave -1 is accepted above while -2 is refused, and a refused name gives 0.
  for (const char* bad : {"", "H4", "A", "A44", "A#", "Cx4", "C-2"}) EXPECT_EQ(NoteFrequency(bad), 0.0) << bad;
}

}  // namespace
}  // namespace engine::synth
