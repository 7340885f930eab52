#include "sound/sound_recipes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "core/type_slot.h"

namespace Tavrix::Sound {
namespace {

using engine::synth::Buffer;
using engine::synth::Envelope;
using engine::synth::MidiToFrequency;
using engine::synth::NoteFrequency;
using engine::synth::Synth;
using engine::synth::Tone;
using engine::synth::Wave;

// ---- building blocks -------------------------------------------------------

// A bright decaying ping with a faint octave: sparkles and chimes.
Buffer Ping(Synth& s, double frequency, double duration, double gain, double pan = 0) {
  Buffer out = s.Render({.wave = Wave::Sine,
                         .frequency = frequency,
                         .duration = duration,
                         .gain = gain,
                         .envelope = {.attack = 0.002, .decay = duration, .sustain = 0, .release = 0.05},
                         .pan = pan});
  out.Mix(s.Render({.wave = Wave::Sine,
                    .frequency = frequency * 2,
                    .duration = duration * 0.5,
                    .gain = gain * 0.25,
                    .envelope = {.attack = 0.001, .decay = duration * 0.5, .sustain = 0, .release = 0.03},
                    .pan = pan}));
  return out;
}

// A low knock whose pitch falls: hammers, hits, landings.
Buffer Thud(Synth& s, double from, double to, double duration, double gain) {
  Tone tone{.wave = Wave::Sine,
            .frequency = from,
            .end_frequency = to,
            .duration = duration,
            .gain = gain,
            .envelope = {.attack = 0.002, .decay = duration, .sustain = 0, .release = 0.04}};
  Buffer out = s.Render(tone);
  tone.wave = Wave::Triangle;
  tone.gain = gain * 0.4;
  out.Mix(s.Render(tone));
  return out;
}

// Filtered noise: clicks, swooshes, scrapes and rubble. `rate` is how often
// a new noise value is drawn; `low`/`high` cut-offs are skipped at 0.
Buffer Noise(Synth& s, double rate, double duration, double gain, Envelope envelope, double low, double high) {
  Buffer out =
      s.Render({.wave = Wave::Noise, .frequency = rate, .duration = duration, .gain = gain, .envelope = envelope});
  if (low > 0) out.LowPass(low);
  if (high > 0) out.HighPass(high);
  return out;
}

// A struck bell: a sine with two inharmonic partials.
Buffer Bell(Synth& s, double frequency, double gain) {
  Buffer out = s.Render({.wave = Wave::Sine,
                         .frequency = frequency,
                         .duration = 0.5,
                         .gain = gain,
                         .envelope = {.attack = 0.002, .decay = 0.5, .sustain = 0, .release = 0.2}});
  out.Mix(s.Render({.wave = Wave::Sine,
                    .frequency = frequency * 2.76,
                    .duration = 0.25,
                    .gain = gain * 0.3,
                    .envelope = {.attack = 0.001, .decay = 0.25, .sustain = 0, .release = 0.1}}));
  out.Mix(s.Render({.wave = Wave::Sine,
                    .frequency = frequency * 5.4,
                    .duration = 0.1,
                    .gain = gain * 0.12,
                    .envelope = {.attack = 0.001, .decay = 0.1, .sustain = 0, .release = 0.05}}));
  return out;
}

// Effects end with tiny fades (no click at a cut) and a common loudness.
Buffer Finish(Buffer out, double peak) {
  out.FadeEdges(0.002);
  out.Normalize(peak);
  return out;
}

// ---- interface sounds ------------------------------------------------------

Buffer ClickButton(Synth& s) {
  Buffer out = s.Render({.wave = Wave::Sine,
                         .frequency = 1900,
                         .end_frequency = 1100,
                         .duration = 0.012,
                         .gain = 0.6,
                         .envelope = {.attack = 0.0005, .decay = 0.012, .sustain = 0, .release = 0.012}});
  out.Mix(Noise(s, 16000, 0.006, 0.35, {.attack = 0.0005, .decay = 0.006, .sustain = 0, .release = 0.004}, 0, 2500));
  out.Mix(Thud(s, 420, 260, 0.02, 0.25));
  return Finish(std::move(out), 0.7);
}

Buffer OpenWindow(Synth& s) {
  Buffer out = s.Render({.wave = Wave::Triangle,
                         .frequency = NoteFrequency("G5"),
                         .duration = 0.06,
                         .gain = 0.5,
                         .envelope = {.attack = 0.004, .decay = 0.06, .sustain = 0.3, .release = 0.12}});
  out.Mix(s.Render({.wave = Wave::Triangle,
                    .frequency = NoteFrequency("D6"),
                    .duration = 0.08,
                    .gain = 0.5,
                    .envelope = {.attack = 0.004, .decay = 0.08, .sustain = 0.3, .release = 0.18}}),
          0.07);
  out.Mix(s.Render({.wave = Wave::Sine,
                    .frequency = 380,
                    .end_frequency = 900,
                    .duration = 0.16,
                    .gain = 0.25,
                    .envelope = {.attack = 0.03, .decay = 0.1, .sustain = 0.5, .release = 0.06}}));
  out.LowPass(6000);
  out.Echo(0.09, 0.3, 2);
  return Finish(std::move(out), 0.75);
}

Buffer ChangeScreen(Synth& s) {
  Buffer out = Noise(s, 22050, 0.16, 0.6, {.attack = 0.1, .decay = 0.05, .sustain = 0.6, .release = 0.14}, 1800, 250);
  out.Mix(s.Render({.wave = Wave::Sine,
                    .frequency = 520,
                    .end_frequency = 260,
                    .duration = 0.2,
                    .gain = 0.2,
                    .envelope = {.attack = 0.05, .decay = 0.1, .sustain = 0.6, .release = 0.08}}));
  return Finish(std::move(out), 0.7);
}

Buffer BuyBuilding(Synth& s) {
  const Envelope knock{.attack = 0.001, .decay = 0.02, .sustain = 0, .release = 0.02};
  Buffer out = Thud(s, 240, 120, 0.05, 0.7);
  out.Mix(Noise(s, 9000, 0.02, 0.3, knock, 0, 3000));
  out.Mix(Thud(s, 260, 130, 0.05, 0.7), 0.13);
  out.Mix(Noise(s, 9000, 0.02, 0.3, knock, 0, 3000), 0.13);
  // Then a rising arpeggio and the chord it spells: the level went up.
  constexpr std::array<const char*, 4> NOTES{"C5", "E5", "G5", "C6"};
  for (size_t i = 0; i < NOTES.size(); ++i)
    out.Mix(Ping(s, NoteFrequency(NOTES[i]), 0.22, 0.45, -0.3 + 0.2 * static_cast<double>(i)),
            0.28 + 0.07 * static_cast<double>(i));
  const std::array<double, 4> chord{NoteFrequency("C5"), NoteFrequency("E5"), NoteFrequency("G5"), NoteFrequency("C6")};
  out.Mix(s.Chord({.wave = Wave::Triangle,
                   .frequency = chord[0],
                   .duration = 0.3,
                   .gain = 0.6,
                   .envelope = {.attack = 0.02, .decay = 0.2, .sustain = 0.5, .release = 0.35}},
                  chord),
          0.56);
  out.Echo(0.11, 0.25, 2);
  return Finish(std::move(out), 0.8);
}

// ---- slot machine ----------------------------------------------------------

Buffer SlotButton(Synth& s) {
  Buffer out = s.Render({.wave = Wave::Square,
                         .frequency = 330,
                         .end_frequency = 250,
                         .duration = 0.04,
                         .gain = 0.35,
                         .envelope = {.attack = 0.001, .decay = 0.04, .sustain = 0.2, .release = 0.03},
                         .duty = 0.3});
  out.LowPass(3500);
  out.Mix(Thud(s, 160, 80, 0.06, 0.7));
  return Finish(std::move(out), 0.75);
}

// The reels' whir: a loop of 0.6 s. Its tones complete whole cycles in the
// loop (110 Hz: 66, 165 Hz: 99) and the loop is filtered as two passes of
// which the second is kept, so the seam is as smooth as the middle.
constexpr double WORK_SLOT_LOOP = 0.6;

Buffer WorkSlotPass(Synth& s) {
  const Envelope steady{.attack = 0, .decay = 0, .sustain = 1, .release = 0};
  Buffer out(s.Rate(), WORK_SLOT_LOOP);
  out.Mix(
      s.Render({.wave = Wave::Saw, .frequency = 110, .duration = WORK_SLOT_LOOP, .gain = 0.18, .envelope = steady}));
  out.Mix(s.Render(
      {.wave = Wave::Triangle, .frequency = 165, .duration = WORK_SLOT_LOOP, .gain = 0.12, .envelope = steady}));
  // Twelve ticks a pass, every third a little higher: symbols going by.
  for (int i = 0; i < 12; ++i) {
    const double at = 0.05 * i;
    out.Mix(Noise(s, 12000, 0.004, i % 2 == 0 ? 0.4 : 0.25,
                  {.attack = 0.0005, .decay = 0.004, .sustain = 0, .release = 0.008}, 0, 1500),
            at);
    out.Mix(s.Render({.wave = Wave::Sine,
                      .frequency = i % 3 == 0 ? 1700.0 : 1400.0,
                      .duration = 0.006,
                      .gain = 0.15,
                      .envelope = {.attack = 0.0005, .decay = 0.006, .sustain = 0, .release = 0.006}}),
            at);
  }
  return out;
}

Buffer WorkSlot(Synth& s) {
  Buffer twice(s.Rate());
  twice.Mix(WorkSlotPass(s), 0);
  twice.Mix(WorkSlotPass(s), WORK_SLOT_LOOP);
  twice.LowPass(5000);
  const size_t frames = static_cast<size_t>(std::llround(WORK_SLOT_LOOP * s.Rate()));
  Buffer out(s.Rate(), WORK_SLOT_LOOP);
  const auto& from = twice.Samples();
  std::copy(from.begin() + static_cast<std::ptrdiff_t>(frames * 2),
            from.begin() + static_cast<std::ptrdiff_t>(frames * 4), out.Samples().begin());
  out.Normalize(0.55);
  return out;
}

Buffer StopSlot(Synth& s) {
  Buffer out = Noise(s, 18000, 0.01, 0.7, {.attack = 0.0005, .decay = 0.01, .sustain = 0, .release = 0.015}, 0, 900);
  out.Mix(s.Render({.wave = Wave::Triangle,
                    .frequency = 190,
                    .end_frequency = 120,
                    .duration = 0.035,
                    .gain = 0.6,
                    .envelope = {.attack = 0.001, .decay = 0.035, .sustain = 0, .release = 0.03}}));
  out.Mix(s.Render({.wave = Wave::Square,
                    .frequency = 950,
                    .duration = 0.006,
                    .gain = 0.2,
                    .envelope = {.attack = 0.0005, .decay = 0.006, .sustain = 0, .release = 0.004}}));
  return Finish(std::move(out), 0.8);
}

Buffer Zap(Synth& s, double from, double to, double duration, double gain) {
  Buffer out =
      s.Render({.wave = Wave::Saw,
                .frequency = from,
                .end_frequency = to,
                .duration = duration,
                .gain = gain,
                .envelope = {.attack = 0.004, .decay = duration * 0.4, .sustain = 0.6, .release = duration * 0.6},
                .vibrato_rate = 28,
                .vibrato_depth = 0.6});
  out.LowPass(5000);
  out.Mix(
      s.Render({.wave = Wave::Sine,
                .frequency = from * 2,
                .end_frequency = to * 2,
                .duration = duration,
                .gain = gain * 0.6,
                .envelope = {.attack = 0.004, .decay = duration * 0.5, .sustain = 0.5, .release = duration * 0.5}}));
  return out;
}

Buffer Energy(Synth& s) {
  Buffer out = Zap(s, 180, 1500, 0.2, 0.4);
  out.Mix(Ping(s, NoteFrequency("E7"), 0.15, 0.2), 0.2);
  return Finish(std::move(out), 0.75);
}

// A shield, an attack or a raid has landed on the reels: a falling bell figure.
Buffer OtherSlotDrop(Synth& s) {
  Buffer out = Bell(s, NoteFrequency("E6"), 0.5);
  out.Mix(Bell(s, NoteFrequency("B5"), 0.5), 0.14);
  out.Mix(Bell(s, NoteFrequency("E5"), 0.4), 0.28);
  out.Echo(0.12, 0.3, 2);
  return Finish(std::move(out), 0.75);
}

// ---- coin wins: a symbol's name followed by how many matched ----------------

// The root (MIDI) of each symbol's rising sparkle; index = TypeSlot value.
constexpr std::array<int, 7> WIN_ROOT{0, 88 /*E6*/, 84 /*C6*/, 86 /*D6*/, 79 /*G5*/, 81 /*A5*/, 77 /*F5*/};
constexpr std::array<int, 9> PENTATONIC{0, 2, 4, 7, 9, 12, 14, 16, 19};

Buffer CoinWin(Synth& s, TypeSlot symbol, int count) {
  const int root = WIN_ROOT[static_cast<size_t>(symbol)];
  const int pings = 1 + 2 * count;  // 3, 5, 7: more matches, a longer rise
  const double spacing = symbol == TypeSlot::BigCoin ? 0.07 : 0.055;
  Buffer out(s.Rate());
  double start = 0;
  // Each symbol opens with its own colour.
  switch (symbol) {
    case TypeSlot::Energy:
      out.Mix(Zap(s, 250, 1800, 0.12, 0.35));
      start = 0.1;
      break;
    case TypeSlot::Attack:
      out.Mix(Thud(s, 150, 60, 0.12, 0.8));
      start = 0.08;
      break;
    case TypeSlot::Raid:
      out.Mix(Noise(s, 6000, 0.08, 0.5, {.attack = 0.02, .decay = 0.04, .sustain = 0.6, .release = 0.05}, 2200, 200));
      out.Mix(Thud(s, 130, 65, 0.06, 0.5), 0.08);
      start = 0.12;
      break;
    default:
      break;
  }
  for (int i = 0; i < pings; ++i) {
    const double f = MidiToFrequency(root + PENTATONIC[static_cast<size_t>(i) % PENTATONIC.size()]);
    const double pan = (i % 2 == 0 ? -0.35 : 0.35) * (i == pings - 1 ? 0 : 1);
    out.Mix(Ping(s, f, 0.18, 0.4, pan), start + spacing * i);
  }
  const double end = start + spacing * pings;
  if (symbol == TypeSlot::BigCoin || symbol == TypeSlot::Protect) {
    // A shimmering chord under the last pings: a big coin's glow, a shield's sheen.
    const std::array<double, 4> chord{MidiToFrequency(root - 12), MidiToFrequency(root - 8), MidiToFrequency(root - 5),
                                      MidiToFrequency(root)};
    out.Mix(s.Chord({.wave = symbol == TypeSlot::Protect ? Wave::Sine : Wave::Triangle,
                     .frequency = chord[0],
                     .duration = 0.2 + 0.12 * count,
                     .gain = 0.7,
                     .envelope = {.attack = 0.04, .decay = 0.15, .sustain = 0.6, .release = 0.3},
                     .vibrato_rate = 6,
                     .vibrato_depth = 0.12},
                    chord),
            end - spacing * 2);
  }
  out.Echo(0.1, 0.3, 2);
  return Finish(std::move(out), 0.8);
}

// ---- attack and raid -------------------------------------------------------

// The attack meets a shield (also the first dig of a raid): a thud on metal.
Buffer Rage1(Synth& s) {
  Buffer out = Thud(s, 150, 70, 0.1, 0.8);
  for (double f : {1180.0, 1710.0, 2390.0, 3150.0}) {
    out.Mix(s.Render({.wave = Wave::Sine,
                      .frequency = f,
                      .duration = 0.45,
                      .gain = 0.12,
                      .envelope = {.attack = 0.001, .decay = 0.45, .sustain = 0, .release = 0.15},
                      .vibrato_rate = 7,
                      .vibrato_depth = 0.15}),
            0.005);
  }
  out.Mix(Ping(s, NoteFrequency("A6"), 0.2, 0.25), 0.12);
  return Finish(std::move(out), 0.8);
}

// A raid's dig: two shovel scrapes, the thump of the find, a glint of coins.
Buffer Rage2(Synth& s) {
  Buffer out = Noise(s, 6000, 0.1, 0.6, {.attack = 0.02, .decay = 0.05, .sustain = 0.6, .release = 0.06}, 2200, 200);
  out.Mix(Noise(s, 5000, 0.08, 0.5, {.attack = 0.02, .decay = 0.04, .sustain = 0.6, .release = 0.05}, 1800, 200), 0.15);
  out.Mix(Thud(s, 130, 65, 0.08, 0.7), 0.24);
  out.Mix(Ping(s, NoteFrequency("C7"), 0.2, 0.3), 0.3);
  out.Mix(Ping(s, NoteFrequency("E7"), 0.2, 0.25), 0.36);
  return Finish(std::move(out), 0.8);
}

// The attack breaks a building (also the third dig): a heavy crash and rubble.
Buffer Rage3(Synth& s) {
  Buffer out = Thud(s, 110, 38, 0.22, 0.9);
  out.Mix(Noise(s, 8000, 0.05, 0.6, {.attack = 0.001, .decay = 0.05, .sustain = 0.3, .release = 0.45}, 1400, 80), 0.01);
  for (int k = 0; k < 5; ++k)
    out.Mix(Noise(s, 4000, 0.02, 0.3, {.attack = 0.001, .decay = 0.02, .sustain = 0, .release = 0.05}, 3000, 300),
            0.12 + 0.07 * k);
  Buffer growl = s.Render({.wave = Wave::Square,
                           .frequency = 320,
                           .end_frequency = 110,
                           .duration = 0.3,
                           .gain = 0.12,
                           .envelope = {.attack = 0.005, .decay = 0.3, .sustain = 0.3, .release = 0.1},
                           .duty = 0.4});
  growl.LowPass(1500);
  out.Mix(growl);
  return Finish(std::move(out), 0.85);
}

// ---- music -----------------------------------------------------------------

// A calm village loop at 80 beats a minute: twelve bars of four beats (36 s),
// pads holding each bar's chord, a bass on beats one and three and a soft
// sine melody with a little echo. The tails of the last bar wrap onto the
// first, so the loop has no seam.
constexpr double BEAT = 0.75;
constexpr int BARS = 12;

struct MelodyNote {
  const char* note;
  double beat;
  double beats;
};

// The loop as a score: the stream synthesises it as it plays, so nothing of
// it is rendered before it is heard.
engine::synth::Score MusicVillage() {
  using engine::synth::ScoreBus;
  using engine::synth::ScoreNote;
  using engine::synth::ScorePart;
  // Chord tones per bar, lowest first; the first is the bass's root.
  static constexpr std::array<std::array<const char*, 4>, BARS> CHORDS{{
      {"C3", "E3", "G3", "C4"},
      {"A2", "C3", "E3", "A3"},
      {"F2", "A3", "C4", "F4"},
      {"G2", "B3", "D4", "G4"},
      {"C3", "E3", "G3", "C4"},
      {"E2", "G3", "B3", "E4"},
      {"F2", "A3", "C4", "F4"},
      {"G2", "B3", "D4", "G4"},
      {"A2", "C4", "E4", "A4"},
      {"F2", "A3", "C4", "F4"},
      {"D3", "F3", "A3", "D4"},
      {"G2", "B3", "D4", "F4"},
  }};
  static constexpr MelodyNote MELODY[] = {
      {"E5", 0, 1},  {"G5", 1, 1},  {"A5", 2, 1.5},  {"G5", 3.5, 0.5},  {"E5", 4, 2},  {"C5", 6, 1},  {"D5", 7, 1},
      {"C5", 8, 1},  {"A4", 9, 1},  {"C5", 10, 1.5}, {"D5", 11.5, 0.5}, {"D5", 12, 3}, {"G5", 16, 1}, {"E5", 17, 1},
      {"G5", 18, 1}, {"C6", 19, 1}, {"B5", 20, 2},   {"G5", 22, 2},     {"A5", 24, 1}, {"G5", 25, 1}, {"F5", 26, 1},
      {"E5", 27, 1}, {"D5", 28, 3}, {"C5", 32, 1},   {"E5", 33, 1},     {"A5", 34, 2}, {"G5", 36, 1}, {"F5", 37, 1},
      {"E5", 38, 2}, {"D5", 40, 1}, {"F5", 41, 1},   {"A5", 42, 1},     {"G5", 43, 1}, {"G5", 44, 2}, {"D5", 46, 1.5},
  };
  const double bar = 4 * BEAT;
  enum Bus : size_t { PADS, BASS, MELODY_BUS };
  enum Part : size_t { PAD, BASS_SINE, BASS_BODY, VOICE };

  engine::synth::Score score;
  score.loop_seconds = BARS * bar;
  score.gain = SoundRecipes::MUSIC_VILLAGE_GAIN;
  // Pads hold each bar's three upper chord tones, softened; the bass as it
  // is; the melody with a little echo.
  score.buses = {ScoreBus{.gain = 0.9, .low_pass_hz = 1800}, ScoreBus{},
                 ScoreBus{.echo_delay = BEAT / 2, .echo_feedback = 0.3, .echo_repeats = 2}};
  score.parts = {
      ScorePart{{.wave = Wave::Triangle,
                 .duration = bar,
                 .gain = 0.5 / 3,
                 .envelope = {.attack = 0.6, .decay = 0.5, .sustain = 0.7, .release = 1.2}},
                PADS},
      // The bass: a sine with a little triangle for body, on beats one and three.
      ScorePart{{.wave = Wave::Sine,
                 .gain = 0.45,
                 .envelope = {.attack = 0.02, .decay = 0.3, .sustain = 0.6, .release = 0.4}},
                BASS},
      ScorePart{{.wave = Wave::Triangle,
                 .gain = 0.12,
                 .envelope = {.attack = 0.02, .decay = 0.3, .sustain = 0.4, .release = 0.3}},
                BASS},
      ScorePart{{.wave = Wave::Sine,
                 .gain = 0.28,
                 .envelope = {.attack = 0.03, .decay = 0.25, .sustain = 0.6, .release = 0.5},
                 .vibrato_rate = 5,
                 .vibrato_depth = 0.08,
                 .pan = 0.15},
                MELODY_BUS},
  };
  for (int b = 0; b < BARS; ++b) {
    const auto& names = CHORDS[static_cast<size_t>(b)];
    for (size_t v = 1; v < names.size(); ++v) score.notes.push_back({PAD, NoteFrequency(names[v]), b * bar, bar});
    const double root = NoteFrequency(names[0]);
    for (const Part layer : {BASS_SINE, BASS_BODY}) {
      score.notes.push_back({layer, root, b * bar, 1.2});
      score.notes.push_back({layer, root, b * bar + 2 * BEAT, 1.0, 0.8});
    }
  }
  for (const MelodyNote& m : MELODY) {
    score.notes.push_back({VOICE, NoteFrequency(m.note), m.beat * BEAT, m.beats * BEAT * 0.9});
  }
  return score;
}

uint64_t SeedOf(std::string_view name) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

}  // namespace

// Measured on the whole loop rendered at once (the sound tests render it so
// and check this value).
const double SoundRecipes::MUSIC_VILLAGE_GAIN = 0.53590125940657984;

void SoundRecipes::Add(std::string name, Recipe recipe) {
  _scores.erase(name);
  _recipes[std::move(name)] = std::move(recipe);
}

bool SoundRecipes::Has(std::string_view name) const {
  return _recipes.find(name) != _recipes.end() || _scores.find(name) != _scores.end();
}

std::vector<std::string> SoundRecipes::Names() const {
  std::vector<std::string> names;
  names.reserve(_recipes.size() + _scores.size());
  for (const auto& [name, recipe] : _recipes) names.push_back(name);
  for (const auto& [name, recipe] : _scores) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

void SoundRecipes::AddScore(std::string name, ScoreRecipe recipe) {
  _recipes.erase(name);
  _scores[std::move(name)] = std::move(recipe);
}

std::shared_ptr<const engine::synth::Score> SoundRecipes::ScoreOf(std::string_view name) const {
  const auto found = _scores.find(name);
  if (found == _scores.end() || !found->second) return nullptr;
  return std::make_shared<const engine::synth::Score>(found->second());
}

uint64_t SoundRecipes::SeedFor(std::string_view name) { return SeedOf(name); }

std::optional<Buffer> SoundRecipes::Render(std::string_view name, int rate) const {
  const auto found = _recipes.find(name);
  if (found == _recipes.end() || !found->second) return std::nullopt;
  Synth synth(rate, SeedOf(name));
  return found->second(synth);
}

const SoundRecipes& SoundRecipes::Builtin() {
  static const SoundRecipes recipes = [] {
    SoundRecipes r;
    r.Add("ClickButton", ClickButton);
    r.Add("OpenWindow", OpenWindow);
    r.Add("ChangeScreen", ChangeScreen);
    r.Add("BuyBuilding", BuyBuilding);
    r.Add("SlotButton", SlotButton);
    r.Add("WorkSlot", WorkSlot);
    r.Add("StopSlot", StopSlot);
    r.Add("Energy", Energy);
    r.Add("OtherSlotDrop", OtherSlotDrop);
    // A coin row of the prize table may name any symbol; the reels hold three.
    for (const auto& [symbol_name, slot] : EnumValues(TypeSlot{})) {
      if (slot == TypeSlot::None) continue;
      const TypeSlot symbol = slot;  // clang 14 (the browser build) cannot capture a binding in a lambda
      for (int count = 1; count <= 3; ++count) {
        r.Add(std::string(symbol_name) + std::to_string(count),
              [symbol, count](Synth& s) { return CoinWin(s, symbol, count); });
      }
    }
    r.Add("Rage1", Rage1);
    r.Add("Rage2", Rage2);
    r.Add("Rage3", Rage3);
    r.AddScore(std::string(MUSIC_VILLAGE), MusicVillage);
    return r;
  }();
  return recipes;
}

}  // namespace Tavrix::Sound
