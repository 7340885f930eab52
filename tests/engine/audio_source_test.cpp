/*
 * Checks AudioSource as a scene component: it sounds only while enabled on an active node, and
 * cloning a node copies its settings but not its playback. A headless audio device keeps the tests
 * silent, and clips are synthesized, so no asset files are needed.
 */
#include "engine/audio/audio_source.h"
#include "engine/platform/sdl_audio_device.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/synth.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  std::shared_ptr<AudioClip> Clip(double seconds) {
    synth::Synth synth(_audio.SampleRate(), 2);
    synth::Tone tone;
    tone.duration = seconds;
    tone.envelope = {0.001, 0, 1, 0};
    return AudioClip::FromPcm(_audio, "beep", synth.Render(tone).ToPcm16());
  }
  // Playback time moves only through _audio.Update, so a test decides when a clip ends.
  AudioSystem _audio{OpenSdlAudioDevice(AudioOptions{.headless = true})};
  FrameTime _time;
  Scheduler _scheduler{_time};
  Scene _scene{_time, _scheduler};
};

TEST_F(AudioSourceTest, PlaysOnANodeAndStopsWhenDisabled) {
  Node& node = _scene.CreateNode("music");
  auto& source = node.AddComponent<AudioSource>(_audio, true);
  source.SetClip(Clip(1.0));
  source.SetLoop(true);
  source.SetVolume(0.6f);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(source.IsMusic());
  // Deactivating the node stops even a looping source.
  node.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());

  // Capturing starts here so that the warning can only come from the calls below.
  log::Capture capture;
  source.Play();  // disabled: no sound
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(capture.Contains(log::Level::Warning, "disabled"));
  node.SetActive(true);
  source.SetEnabled(true);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  node.Destroy();
  // The node is looked up after the end of the frame, once the destruction has been carried out.
  _scene.EndFrame();
  EXPECT_EQ(_scene.Find("/music"), nullptr);
}

TEST_F(AudioSourceTest, ClonesKeepSettingsAndPlayOnTheirOwn) {
  Node& templ = _scene.CreateNode("template");
  auto& source = templ.AddComponent<AudioSource>(_audio);
  source.SetClip(Clip(0.2));
  source.SetVolume(0.25f);
  source.SetLoop(true);
  Node& copy = _scene.Instantiate(templ, nullptr);
  auto* cloned = copy.GetComponent<AudioSource>();
  ASSERT_NE(cloned, nullptr);
  // The clone refers to the same clip; the samples are not duplicated.
  EXPECT_EQ(cloned->Clip(), source.Clip());
  EXPECT_EQ(cloned->Volume(), 0.25f);
  EXPECT_TRUE(cloned->Loop());
  cloned->Play();
  EXPECT_TRUE(cloned->IsPlaying());
  // Each source plays through its own voice, so starting the clone leaves the template silent.
  EXPECT_FALSE(source.IsPlaying());

  // Play-on-enable starts the sound each time the node comes back.
  cloned->SetLoop(false);
  // With looping off the clip can run out, which the last check relies on.
  cloned->SetPlayOnEnable(true);
  copy.SetActive(false);
  copy.SetActive(true);
  EXPECT_TRUE(cloned->IsPlaying());
  // 13 frames are about 0.217 s, just past the 0.2 s clip.
  for (int i = 0; i < 13; ++i) _audio.Update(1.0 / 60);
  EXPECT_FALSE(cloned->IsPlaying());
}

}  // namespace
}  // namespace engine
