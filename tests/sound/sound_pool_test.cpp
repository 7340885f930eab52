// Sound effects by name: pools, variants, loops, parents and the sound switch.
#include <gtest/gtest.h>

#include "sound_rig.h"

namespace Tavrix::Sound::test {
namespace {

using engine::log::Level;

class SoundPoolTest : public ::testing::Test, protected SoundRig {};

TEST_F(SoundPoolTest, NonInterruptableListSkipsWhenEverySourceIsBusy) {
  Start();
  Play("Beep");
  Play("Beep");
  const auto& pool = PoolOf("beep");
  ASSERT_EQ(pool.Sources().size(), 2u);
  EXPECT_TRUE(SourceAt("beep", 0).IsPlaying());
  EXPECT_TRUE(SourceAt("beep", 1).IsPlaying());
  EXPECT_EQ(pool.Index(), 1);

  driver.RunSeconds(0.1);
  const double first_position = SourceAt("beep", 0).Position();
  Play("Beep");  // both busy: skipped, and its three tries leave the index at 0
  EXPECT_EQ(pool.Sources().size(), 2u);
  EXPECT_EQ(pool.Index(), 0);
  EXPECT_DOUBLE_EQ(SourceAt("beep", 0).Position(), first_position);

  driver.RunSeconds(0.5);
  EXPECT_FALSE(SourceAt("beep", 0).IsPlaying());
  EXPECT_FALSE(SourceAt("beep", 1).IsPlaying());
  Play("Beep");  // the clips have ended: the next source round-robin, the second
  EXPECT_EQ(pool.Index(), 1);
  EXPECT_TRUE(SourceAt("beep", 1).IsPlaying());
  EXPECT_FALSE(SourceAt("beep", 0).IsPlaying());
  EXPECT_EQ(pool.Sources().size(), 2u);
  EXPECT_EQ(capture.Count(Level::Error), 0u);
}

TEST_F(SoundPoolTest, InterruptableListCutsItsOldestSound) {
  Start();
  Play("Boop");
  driver.RunSeconds(0.1);
  Play("Boop");
  driver.RunSeconds(0.1);
  Play("Boop");  // restarts the first source
  const auto& pool = PoolOf("boop");
  ASSERT_EQ(pool.Sources().size(), 2u);
  EXPECT_EQ(pool.Index(), 0);
  EXPECT_TRUE(SourceAt("boop", 0).IsPlaying());
  EXPECT_DOUBLE_EQ(SourceAt("boop", 0).Position(), 0.0);

  // The first sound's release falls due while the restarted sound still
  // plays: it must leave the newer sound alone.
  driver.RunSeconds(0.15);
  EXPECT_TRUE(SourceAt("boop", 0).IsPlaying());
  EXPECT_TRUE(SourceAt("boop", 0).Enabled());
  driver.RunSeconds(0.2);
  EXPECT_FALSE(SourceAt("boop", 0).IsPlaying());
  EXPECT_FALSE(SourceAt("boop", 0).Enabled());  // released: stopped and disabled, kept in the pool
  EXPECT_EQ(pool.Sources().size(), 2u);
}

TEST_F(SoundPoolTest, MaxConcurrentBoundsTheSourcesAndMaxPriorityAddsSpares) {
  settings.Sounds = {List("Beep", {"beep"}, 1, false)};
  Start();
  for (int i = 0; i < 5; ++i) Play("Beep");
  EXPECT_EQ(PoolOf("beep").Sources().size(), 1u);

  Events::Game_PlaySound urgent;
  urgent.Name = std::string("Beep");
  urgent.MaxPriority = true;
  events.Send(urgent);
  events.Send(urgent);
  EXPECT_EQ(PoolOf("beep").Sources().size(), 1u);  // spares belong to no pool
  auto playing = sounds.DumpState()["Playing"];
  EXPECT_EQ(playing.size(), 3u);

  // Once idle, spares are reused rather than made anew.
  driver.RunSeconds(0.6);
  events.Send(urgent);  // the pool's own source is free again
  events.Send(urgent);
  events.Send(urgent);
  EXPECT_EQ(sounds.DumpState()["Playing"].size(), 3u);
  EXPECT_EQ(scene.Roots().size(), 5u);  // music, template, pooled source, two spares
}

TEST_F(SoundPoolTest, VariantEndings) {
  const struct {
    const char* name;
    const char* shortened;
    int variant;  // -1: none
  } cases[] = {
      {"Hit", "Hit", -1},        {"Hit_01", "Hit", 0}, {"Hit_09", "Hit", 8}, {"Hit03", "Hit03", 2},
      {"Hit_10", "Hit_10", -1},  {"A_01_01", "A", 0},  {"X_02_01", "X", 1},  {"Rage1", "Rage1", -1},
      {"Hit_02x_02", "Hitx", 1}, {"01", "01", 0},      {"_05", "", 4},
  };
  for (const auto& c : cases) {
    const auto [shortened, variant] = SoundsManager::SplitVariant(c.name);
    EXPECT_EQ(shortened, c.shortened) << c.name;
    EXPECT_EQ(variant.value_or(-1), c.variant) << c.name;
  }
}

TEST_F(SoundPoolTest, VariantPicksItsClipAndUnknownNamesAreLogged) {
  settings.Sounds = {List("Hit", {"a", "b", "c"}, 1, true), List("Hit_02", {"beep"}, 1, true),
                     List("Hit_07", {"beep"}, 1, true), List("Solo_01", {"beep"}, 1, true),
                     List("Hit", {"boop"}, 1, true)};
  Start();
  EXPECT_EQ(*sounds.ClipsOf("Hit"), (std::vector<std::string>{"a", "b", "c"}));  // the first list of a name wins

  for (int i = 0; i < 6; ++i) {
    Play("Hit_02");
    EXPECT_TRUE(SourceAt("b", 0).IsPlaying());
  }
  EXPECT_TRUE(PoolOf("a").Sources().empty()) << "only the second clip is ever played";
  EXPECT_TRUE(PoolOf("c").Sources().empty());
  EXPECT_TRUE(PoolOf("beep").Sources().empty()) << "the list of the name as sent is not played";

  // No seventh clip: one of the three at random (b restarts, or a or c starts).
  driver.RunSeconds(0.1);
  Play("Hit_07");
  int fresh = 0;
  for (const char* clip : {"a", "b", "c"})
    for (const auto& pooled : PoolOf(clip).Sources())
      if (pooled->source->IsPlaying() && pooled->source->Position() == 0.0) ++fresh;
  EXPECT_EQ(fresh, 1);
  EXPECT_TRUE(PoolOf("beep").Sources().empty());

  Play("Nope");
  EXPECT_EQ(capture.Count(Level::Error, "Cant find sound Nope"), 1u);
  Play("Solo_01");  // the shortened name has no list
  EXPECT_EQ(capture.Count(Level::Error, "Cant find sound Solo"), 1u);
  Play("");  // no name: nothing, silently
  EXPECT_EQ(capture.Count(Level::Error), 2u);
}

TEST_F(SoundPoolTest, OnlyTheFirstLoopIsRecordedAndStopped) {
  Start();
  Play("WorkSlot", true, false);
  Play("WorkSlot", true, false);  // a second source: not recorded
  ASSERT_EQ(PoolOf("whir").Sources().size(), 2u);
  EXPECT_EQ(sounds.LoopSource("whir")->source, &SourceAt("whir", 0));

  driver.RunSeconds(1.0);  // loops outlive their clip length
  EXPECT_TRUE(SourceAt("whir", 0).IsPlaying());
  EXPECT_TRUE(SourceAt("whir", 1).IsPlaying());

  Play("Beep");
  events.Send(Events::Game_StopSound{std::string("WorkSlot")});
  EXPECT_FALSE(SourceAt("whir", 0).IsPlaying());
  EXPECT_FALSE(SourceAt("whir", 0).Enabled());
  EXPECT_TRUE(SourceAt("whir", 1).IsPlaying());
  EXPECT_EQ(sounds.LoopSource("whir"), nullptr);
  events.Send(Events::Game_StopSound{std::string("Beep")});  // not a loop: plays on
  EXPECT_TRUE(SourceAt("beep", 0).IsPlaying());
  events.Send(Events::Game_StopSound{std::string("Unknown")});
  EXPECT_EQ(capture.Count(Level::Error), 0u);
}

TEST_F(SoundPoolTest, ParentsTakeTheSourceAndTheirDestructionDropsIt) {
  Start();
  engine::Node& building = scene.CreateNode("building");
  building.SetLocalPosition({120, 40});
  Events::Game_PlaySound attached;
  attached.Name = std::string("Beep");
  attached.Parrent = &building;
  events.Send(attached);
  engine::AudioSource& source = SourceAt("beep", 0);
  EXPECT_EQ(source.GetNode().Parent(), &building);
  EXPECT_EQ(source.GetNode().LocalPosition().x, 0.f);
  EXPECT_EQ(source.GetNode().Name(), "Sound beep");
  EXPECT_TRUE(sounds.DumpState()["Playing"][0]["Positional"].get<bool>());

  building.Destroy();
  scene.EndFrame();
  Play("Beep");  // the destroyed source is dropped; a new one is made at the root
  ASSERT_EQ(PoolOf("beep").Sources().size(), 1u);
  EXPECT_EQ(SourceAt("beep", 0).GetNode().Parent(), nullptr);
  EXPECT_FALSE(sounds.DumpState()["Playing"][0]["Positional"].get<bool>());
}

TEST_F(SoundPoolTest, SoundSwitchedOffIgnoresNewSoundsAndLetsLoopsRun) {
  Start();
  Play("WorkSlot", true, false);
  Switches().IsSound = false;
  Play("Beep");
  Play("Nope");  // ignored before the name is even looked up
  EXPECT_TRUE(PoolOf("beep").Sources().empty());
  EXPECT_TRUE(SourceAt("whir", 0).IsPlaying());
  EXPECT_EQ(capture.Count(Level::Error), 0u);
  Switches().IsSound = true;
  Play("Beep");
  EXPECT_TRUE(SourceAt("beep", 0).IsPlaying());
}

TEST_F(SoundPoolTest, ClipsArePlayedDirectlyAndDrawnByName) {
  Start();
  auto clip = sounds.GetSoundFromName("Beep");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "beep");
  EXPECT_EQ(sounds.GetSoundFromName("Nope"), nullptr);

  auto loose = sounds.GetSoundFromName("Boop");
  sounds.PlaySound(loose);
  EXPECT_TRUE(SourceAt("boop", 0).IsPlaying());
  sounds.PlaySound(std::shared_ptr<const engine::AudioClip>{});  // no clip: nothing
  EXPECT_EQ(capture.Count(Level::Error), 0u);
}

TEST_F(SoundPoolTest, FadesRaiseOrLowerOneSourceOverGameTime) {
  Start();
  Play("WorkSlot", true, false);
  engine::AudioSource& source = SourceAt("whir", 0);
  sounds.FadeSound(&source, 0.5f, true);
  EXPECT_EQ(source.Volume(), 0.f);
  driver.RunFrames(15);
  EXPECT_NEAR(source.Volume(), 0.5f, 1e-3);
  sounds.FadeSound(&source, 0.25f, false, true);  // replaces the fade in
  EXPECT_EQ(source.Volume(), 1.f);
  driver.RunFrames(14);
  EXPECT_TRUE(sounds.IsFading(&source));
  EXPECT_TRUE(source.IsPlaying());
  driver.RunFrames(2);
  EXPECT_FALSE(sounds.IsFading(&source));
  EXPECT_EQ(source.Volume(), 0.f);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_FALSE(source.Enabled());

  sounds.FadeSound(nullptr, 1, true);  // nothing happens
  sounds.StopSound(nullptr);
}

TEST_F(SoundPoolTest, StartUpRendersTheEffectsAheadOfTheirFirstPlay) {
  Start();
  EXPECT_EQ(sounds.LoadedClips(), (std::vector<std::string>{"village"}));
  driver.RunFrames(3);
  EXPECT_EQ(sounds.LoadedClips(), (std::vector<std::string>{"beep", "boop", "village", "whir"}));
}

TEST_F(SoundPoolTest, ClipsWithoutRecipesAreReportedAndSkipped) {
  settings.Sounds = {List("Beep", {"missing", "beep"}, 1, true)};
  Start();
  EXPECT_EQ(capture.Count(Level::Error, "the sound Beep names the clip missing, which has no recipe"), 1u);
  EXPECT_EQ(*sounds.ClipsOf("Beep"), (std::vector<std::string>{"beep"}));
  for (int i = 0; i < 5; ++i) Play("Beep");
  EXPECT_TRUE(SourceAt("beep", 0).IsPlaying());
}

}  // namespace
}  // namespace Tavrix::Sound::test
