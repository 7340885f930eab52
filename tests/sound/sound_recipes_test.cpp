// The shipped sound configuration and the recipes behind it: every name the
// game sends has a list, every clip a recipe, and the rendered clips are
// short, clean, distinct, and (for loops) seamless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "root/game_settings_installer.h"
#include "engine/audio/score.h"
#include "engine/audio/synth.h"
#include "sound/sound_recipes.h"

namespace Tavrix::Sound::test {
namespace {

constexpr int RATE = 44100;

// Loaded on the first call and kept until the program ends, so the references handed out stay
// valid across tests.
const SoundsManagerSettings& Shipped() {
  static const SoundsManagerSettings settings =
      GameSettingsInstaller::LoadFile(std::string(REELHAVEN_SOURCE_DIR) + "/assets/settings.json").SoundsConfig;
  return settings;
}

// Every clip named by the shipped settings, rendered once for the suite.
const std::map<std::string, engine::synth::Buffer>& Rendered() {
  // The lambda runs on the first call only, and later tests share its result. A clip without a
  // recipe is left out here, since the configuration test reports it. A clip named by several
  // lists keeps its first rendering, because emplace does not replace an entry.
  static const std::map<std::string, engine::synth::Buffer> rendered = [] {
    std::map<std::string, engine::synth::Buffer> out;
    for (const auto* lists : {&Shipped().Sounds, &Shipped().Musics})
      for (const SoundsList& list : *lists)
        for (const std::string& clip : list.AudioClips)
          if (auto buffer = SoundRecipes::Builtin().Render(clip, RATE)) out.emplace(clip, std::move(*buffer));
    // The music plays from a stream: one pass through its loop.
    const auto score = SoundRecipes::Builtin().ScoreOf(SoundRecipes::MUSIC_VILLAGE);
    engine::synth::ScoreStream stream(score, RATE, SoundRecipes::SeedFor(SoundRecipes::MUSIC_VILLAGE));
    // Two samples for each frame, left then right: a loop of 44100 frames needs 88200 samples.
    std::vector<int16_t> pcm(static_cast<size_t>(stream.LoopFrames()) * 2);
    stream.Render(pcm);
    engine::synth::Buffer music(RATE);
    // Brings the 16-bit samples back to the scale of the rendered effects, so that one set of
    // limits fits both: 16384 becomes about 0.5.
    for (const int16_t sample : pcm) music.Samples().push_back(static_cast<float>(sample / 32767.0));
    out.emplace(std::string(SoundRecipes::MUSIC_VILLAGE), std::move(music));
    return out;
  }();
  return rendered;
}

// What tells two sounds apart by ear, roughly: length, brightness (zero
// crossings a second) and loudness.
struct Fingerprint {
  double seconds = 0, crossings = 0, rms = 0;
};

// Left and right are added without halving, so two channels steady at 0.5 give an rms of 1.0. That
// is harmless while fingerprints are compared only with each other. A steady tone crosses zero
// twice in each period, so 440 Hz gives about 880 crossings a second.
Fingerprint FingerprintOf(const engine::synth::Buffer& buffer) {
  Fingerprint f;
  f.seconds = buffer.Seconds();
  const auto& s = buffer.Samples();
  double energy = 0;
  size_t crossings = 0;
  // Each step also reads the next frame, so the loop ends one frame early. Written as i + 2 < size
  // rather than i < size - 2, the test cannot wrap around on an empty buffer.
  for (size_t i = 0; i + 2 < s.size(); i += 2) {
    const double mono = s[i] + s[i + 1], next = s[i + 2] + s[i + 3];
    energy += mono * mono;
    if ((mono < 0) != (next < 0)) ++crossings;
  }
  // The lower bounds here and below keep an empty buffer from dividing by zero.
  f.crossings = static_cast<double>(crossings) / std::max(f.seconds, 1e-9);
  f.rms = std::sqrt(energy / std::max<size_t>(buffer.Frames(), 1));
  return f;
}

// The margin is a share of the larger value, so neither argument is favoured. With 0.03, lengths
// of 0.50 and 0.52 differ (0.02 > 0.0156), but 0.50 and 0.51 do not (0.01 < 0.0153). Two zeros
// count as alike. Both values must not be negative.
bool Differ(double a, double b, double relative) { return std::fabs(a - b) > relative * std::max(a, b); }

TEST(SoundConfiguration, EveryNameTheGameSendsHasAListAndEveryClipARecipe) {
  // This list is kept by hand: a name the game starts to send goes unchecked until it is added.
  // The loop below adds 18 more, such as LittleCoin1 to LittleCoin3.
  std::vector<std::string> sent = {"ClickButton",   "OpenWindow", "ChangeScreen", "BuyBuilding",
                                   "SlotButton",    "WorkSlot",   "StopSlot",     "Energy",
                                   "OtherSlotDrop", "Rage1",      "Rage2",        "Rage3"};
  // A coin prize plays its symbol's name followed by how many matched.
  for (const char* symbol : {"LittleCoin", "BigCoin", "Energy", "Protect", "Attack", "Raid"})
    for (int count = 1; count <= 3; ++count) sent.push_back(symbol + std::to_string(count));

  std::set<std::string> listed;
  for (const SoundsList& list : Shipped().Sounds) {
    listed.insert(list.Name);
    EXPECT_FALSE(list.AudioClips.empty()) << list.Name;
    EXPECT_GE(list.MaxConcurrent, 1) << list.Name;
    for (const std::string& clip : list.AudioClips) EXPECT_TRUE(SoundRecipes::Builtin().Has(clip)) << clip;
  }
  // Checked in one direction only: a list whose name is not among those sent is no failure.
  for (const std::string& name : sent) EXPECT_TRUE(listed.contains(name)) << name;

  // Stops the test here, because front() on an empty vector is undefined.
  ASSERT_FALSE(Shipped().Musics.empty());
  for (const std::string& clip : Shipped().Musics.front().AudioClips) EXPECT_TRUE(SoundRecipes::Builtin().Has(clip));
  EXPECT_GT(Shipped().MusicDefaultVolume, 0.f);
  EXPECT_LE(Shipped().MusicDefaultVolume, 1.f);
}

TEST(SoundRecipes, ClipsAreShortCleanAndBelowClipping) {
  ASSERT_FALSE(Rendered().empty());
  for (const auto& [name, buffer] : Rendered()) {
    EXPECT_GT(buffer.Frames(), 0u) << name;
    const bool music = name == SoundRecipes::MUSIC_VILLAGE;
    if (!music) {
      EXPECT_LE(buffer.Seconds(), 2.0) << name;
    }
    // A NaN compares false with every number, so a search for the peak can pass over it; hence a
    // check of its own.
    EXPECT_TRUE(std::all_of(buffer.Samples().begin(), buffer.Samples().end(), [](float s) { return std::isfinite(s); }))
        << name;
    EXPECT_LT(buffer.Peak(), 0.99) << name;
    EXPECT_GT(buffer.Peak(), 0.3) << name << " is too quiet";
    // Looks at the peak again after the conversion to 16 bits. std::abs works on int here, so even
    // -32768 has a proper magnitude, 32768, and would fail the limit below.
    const auto pcm = buffer.ToPcm16();
    const auto loudest = std::max_element(pcm.samples.begin(), pcm.samples.end(),
                                          [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_LT(std::abs(*loudest), 32767) << name;
  }
}

TEST(SoundRecipes, EveryTwoClipsSoundDifferent) {
  std::vector<std::pair<std::string, Fingerprint>> prints;
  for (const auto& [name, buffer] : Rendered()) prints.emplace_back(name, FingerprintOf(buffer));
  // Each pair is compared once, and a clear difference in one of the three measures is enough. Two
  // clips of equal length pass if their brightness or loudness is far enough apart.
  for (size_t i = 0; i < prints.size(); ++i) {
    for (size_t j = i + 1; j < prints.size(); ++j) {
      const Fingerprint &a = prints[i].second, &b = prints[j].second;
      EXPECT_TRUE(Differ(a.seconds, b.seconds, 0.03) || Differ(a.crossings, b.crossings, 0.05) ||
                  Differ(a.rms, b.rms, 0.05))
          << prints[i].first << " and " << prints[j].first << " are alike";
    }
  }
}

// The jump across a loop's seam compared with the jumps inside it.
double SeamRatio(const engine::synth::Buffer& buffer) {
  const auto& s = buffer.Samples();
  double largest_inside = 0;
  // Samples alternate between the channels, so i - 2 is the same channel one frame earlier; i - 1
  // would compare left with right.
  for (size_t i = 2; i < s.size(); ++i) largest_inside = std::max(largest_inside, double(std::fabs(s[i] - s[i - 2])));
  // The first frame against the last, each channel with itself, as they meet when the loop starts
  // over. If the largest jump inside is 0.10 and the seam jumps 0.03, the ratio is 0.3, below the
  // limit of 0.5 used by the test. The buffer needs at least two frames that are not all alike, as
  // the inner jump is the divisor.
  const double seam = std::max(std::fabs(s[0] - s[s.size() - 2]), std::fabs(s[1] - s[s.size() - 1]));
  return seam / largest_inside;
}

TEST(SoundRecipes, LoopsAreSeamlessAndTheMusicLastsHalfAMinute) {
  const auto& music = Rendered().at(std::string(SoundRecipes::MUSIC_VILLAGE));
  EXPECT_GE(music.Seconds(), 30.0);
  EXPECT_LT(SeamRatio(music), 0.5);
  const auto& whir = Rendered().at("WorkSlot");
  EXPECT_LT(SeamRatio(whir), 0.5);
  // And the music is not one chord held: its brightness changes over time.
  const size_t half = music.Samples().size() / 2;
  engine::synth::Buffer first(RATE), second(RATE);
  first.Samples().assign(music.Samples().begin(), music.Samples().begin() + static_cast<std::ptrdiff_t>(half));
  second.Samples().assign(music.Samples().begin() + static_cast<std::ptrdiff_t>(half), music.Samples().end());
  EXPECT_TRUE(Differ(FingerprintOf(first).crossings, FingerprintOf(second).crossings, 0.01));
}

TEST(SoundRecipes, RenderingIsRepeatableAndFollowsTheRate) {
  const auto once = SoundRecipes::Builtin().Render("ChangeScreen", RATE);
  const auto twice = SoundRecipes::Builtin().Render("ChangeScreen", RATE);
  ASSERT_TRUE(once && twice);
  // Sample for sample, not within a margin: any randomness in a recipe has to come out the same
  // each time.
  EXPECT_EQ(once->Samples(), twice->Samples());
  const auto other_rate = SoundRecipes::Builtin().Render("ChangeScreen", 48000);
  ASSERT_TRUE(other_rate);
  EXPECT_EQ(other_rate->Rate(), 48000);
  // The duration stays while the number of frames changes. The margin of 1 ms, about 44 frames at
  // 44100, leaves room for rounding to whole frames.
  EXPECT_NEAR(other_rate->Seconds(), once->Seconds(), 0.001);
  EXPECT_FALSE(SoundRecipes::Builtin().Render("NoSuchSound", RATE).has_value());
}

}  // namespace
}  // namespace Tavrix::Sound::test
