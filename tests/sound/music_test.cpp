// The music player: start-up, track changes, stop, fade and the music switch.
#include <gtest/gtest.h>

#include <limits>

#include "sound_rig.h"

namespace Tavrix::Sound::test {
namespace {

using engine::log::Level;

// Drives the music player through events, the music switch and simulated frames, then reads the
// resulting source, clip, volume and last track name. Scene nodes, settings and stored switches
// are prepared before Start(), which picks the player and loads the first track. After that,
// events and the switch act at once, while fades advance only as the driver runs frames.
class MusicTest : public ::testing::Test, protected SoundRig {
 protected:
  // Dereferences the manager's source, so call it only after Start() has found or made one.
  engine::AudioSource& Player() { return *sounds.MusicSource(); }
  std::string PlayerClip() { return Player().Clip() ? Player().Clip()->Name() : ""; }
};

TEST_F(MusicTest, StartUpPlaysTheFirstTrackOnTheSceneMusicPlayer) {
  // The player must exist before Start(), or start-up would make its own at the root, as the next
  // test shows.
  engine::Node& node = scene.CreateNode("music");
  auto& player = node.AddComponent<engine::AudioSource>(audio, true);
  player.SetLoop(true);
  Start();
  EXPECT_EQ(sounds.MusicSource(), &player);
  EXPECT_EQ(PlayerClip(), "village");
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_FLOAT_EQ(player.Volume(), 0.5f);
  EXPECT_EQ(sounds.LastMusicPlayed(), "Village");
  driver.RunSeconds(7);  // the scene's player loops
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(capture.Count(Level::Warning), 0u);
  EXPECT_EQ(capture.Count(Level::Error), 0u);
}

TEST_F(MusicTest, AMissingMusicPlayerIsMadeAtTheRoot) {
  Start();
  EXPECT_EQ(capture.Count(Level::Warning, "no music object at /music"), 1u);
  ASSERT_NE(sounds.MusicSource(), nullptr);
  EXPECT_EQ(scene.Find("/music"), &Player().GetNode());
  EXPECT_TRUE(Player().IsMusic());
  EXPECT_TRUE(Player().IsPlaying());
}

TEST_F(MusicTest, AMusicObjectWithoutASourceGetsOne) {
  engine::Node& node = scene.CreateNode("music");
  Start();
  ASSERT_NE(sounds.MusicSource(), nullptr);
  EXPECT_EQ(&Player().GetNode(), &node);
  EXPECT_TRUE(Player().IsMusic());
  EXPECT_TRUE(Player().Loop());
  EXPECT_TRUE(Player().IsPlaying());
  EXPECT_EQ(capture.Count(Level::Warning), 0u);
}

TEST_F(MusicTest, PlayMusicSwitchesTracksButNotToTheOnePlaying) {
  Start();
  // Moves the track off zero, so that a restart would show up as a changed position.
  driver.RunSeconds(1);
  const double position = Player().Position();
  events.Send(Events::Game_PlayMusic{"Village"});
  EXPECT_DOUBLE_EQ(Player().Position(), position);  // nothing changes

  events.Send(Events::Game_PlayMusic{"Harbour"});
  EXPECT_EQ(PlayerClip(), "harbour");
  EXPECT_DOUBLE_EQ(Player().Position(), 0.0);
  EXPECT_EQ(sounds.LastMusicPlayed(), "Harbour");

  events.Send(Events::Game_PlayMusic{"Nowhere"});
  EXPECT_EQ(capture.Count(Level::Warning, "no music is called Nowhere"), 1u);
  EXPECT_EQ(PlayerClip(), "harbour");  // nothing else happens

  events.Send(Events::Game_StopMusic{});
  EXPECT_FALSE(Player().IsPlaying());
  EXPECT_FALSE(Player().Enabled());
  EXPECT_EQ(sounds.LastMusicPlayed(), std::nullopt);
  events.Send(Events::Game_PlayMusic{"Harbour"});  // forgotten, so it starts again
  EXPECT_TRUE(Player().IsPlaying());
}

TEST_F(MusicTest, MusicOffAtStartUpLoadsTheTrackSilentlyUntilSwitchedOn) {
  save.Inject(store);
  save.Initialize();
  save.GetSaveData<SettingSaveDate>()->IsMusic = false;
  // Start() reads the switches back from the store, so a change made only in memory would be lost.
  save.ForceSave();
  Start();  // loads the stored switches again
  EXPECT_EQ(PlayerClip(), "village");
  EXPECT_FALSE(Player().IsPlaying());

  // Time passes while the track is silent; the zero position below shows that it did not advance
  // unheard.
  driver.RunSeconds(2);
  settingManager.SetIsMusicOn(true);
  EXPECT_TRUE(Player().IsPlaying());
  EXPECT_DOUBLE_EQ(Player().Position(), 0.0);  // from the beginning
  EXPECT_FLOAT_EQ(Player().Volume(), 0.5f);
}

TEST_F(MusicTest, ATrackAskedForWhileMusicIsOffStartsWhenItComesOn) {
  Start();
  settingManager.SetIsMusicOn(false);
  EXPECT_FALSE(Player().IsPlaying());
  events.Send(Events::Game_PlayMusic{"Harbour"});
  EXPECT_FALSE(Player().IsPlaying());
  // The request is only remembered while music is off: the old clip stays loaded until the switch
  // comes on, which then starts the remembered track instead.
  EXPECT_EQ(PlayerClip(), "village");
  settingManager.SetIsMusicOn(true);
  EXPECT_EQ(PlayerClip(), "harbour");
  EXPECT_TRUE(Player().IsPlaying());
}

TEST_F(MusicTest, FadeLowersTheVolumeFrameByFrameThenStopsAndResets) {
  Start();
  // The fade runs from the current volume: 0.5 over 2 seconds is 0.25 a second, and at 30 frames a
  // second that is 1/120 a frame.
  events.Send(Events::Game_FadeMusic{2.0f});
  EXPECT_EQ(sounds.LastMusicPlayed(), std::nullopt);
  EXPECT_TRUE(sounds.IsFading(&Player()));
  float previous = Player().Volume();
  EXPECT_FLOAT_EQ(previous, 0.5f);
  int frames = 0;
  // The limit of 200 frames ends the loop even if the fade never stops the player.
  while (Player().IsPlaying() && frames < 200) {
    driver.RunFrames(1);
    ++frames;
    // The frame that ends the fade stops the player and puts the volume back to 0.5, so its
    // difference is not a fade step. A volume close to zero is left out too, since the last step
    // may be a partial one.
    if (Player().IsPlaying() && Player().Volume() > 1e-4f) {
      EXPECT_NEAR(previous - Player().Volume(), 1.0 / 120, 1e-5) << frames;
      previous = Player().Volume();
    }
  }
  // Allows one frame either way, because the repeated float subtraction may reach zero slightly
  // early or late.
  EXPECT_NEAR(frames, 60, 1);  // 0.5 at 1/120 a frame
  EXPECT_FALSE(Player().Enabled());
  EXPECT_FLOAT_EQ(Player().Volume(), 0.5f);
  EXPECT_FALSE(sounds.IsFading(&Player()));
}

TEST(MusicFade, WithoutAPositiveTimeItEndsOnTheNextFrame) {
  // NaN compares false with everything, so a plain test for zero or less would let it through; it
  // needs its own case.
  for (float fade : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    // Each value gets its own rig, as the fade before it has already stopped that rig's music.
    SoundRig rig;
    rig.Start();
    rig.events.Send(Events::Game_FadeMusic{fade});
    rig.driver.RunFrames(1);
    EXPECT_FALSE(rig.sounds.MusicSource()->IsPlaying()) << fade;
    EXPECT_FALSE(rig.sounds.IsFading(rig.sounds.MusicSource())) << fade;
  }
}

TEST_F(MusicTest, ASecondFadeReplacesTheFirst) {
  Start();
  events.Send(Events::Game_FadeMusic{10.0f});
  // One second of a ten-second fade, which brings the volume from 0.5 to about 0.45.
  driver.RunFrames(30);
  events.Send(Events::Game_FadeMusic{0.5f});  // back to full volume, then a fast fade
  EXPECT_FLOAT_EQ(Player().Volume(), 0.5f);
  // Half a second is 15 frames; two more leave room for rounding. The first fade alone would still
  // have about nine seconds to go.
  driver.RunFrames(17);
  EXPECT_FALSE(Player().IsPlaying());
  EXPECT_FLOAT_EQ(Player().Volume(), 0.5f);
}

TEST_F(MusicTest, SwitchingMusicOnDuringAFadeKeepsTheMusic) {
  Start();
  events.Send(Events::Game_FadeMusic{2.0f});
  // Halfway through the fade, with the volume near 0.25.
  driver.RunFrames(30);
  settingManager.SetIsMusicOn(false);
  settingManager.SetIsMusicOn(true);
  EXPECT_FALSE(sounds.IsFading(&Player()));
  EXPECT_FLOAT_EQ(Player().Volume(), 0.5f);
  // Twice the length of the whole fade, so one that had survived the switch would have stopped the
  // music by now.
  driver.RunFrames(120);
  EXPECT_TRUE(Player().IsPlaying());
  EXPECT_FLOAT_EQ(Player().Volume(), 0.5f);
}

TEST_F(MusicTest, NoMusicListedPlaysNothing) {
  settings.Musics.clear();
  Start();
  EXPECT_EQ(capture.Count(Level::Warning, "list no music"), 1u);
  // A player exists even with no track to load, which is why Player() can be used here.
  EXPECT_FALSE(Player().IsPlaying());
  events.Send(Events::ChangeMusicEvent{true});  // no clip: nothing to start
  EXPECT_FALSE(Player().IsPlaying());
}

}  // namespace
}  // namespace Tavrix::Sound::test
