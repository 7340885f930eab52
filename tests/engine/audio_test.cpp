/*
 * Tests audio playback on a headless device: voices start, loop, stop and end as the test advances
 * the clock. Clips are synthesized tones of a chosen length, and Pump feeds the system fixed 1/60
 * s frames, so the moment a clip ends is predictable. Other tests cover sharing of channels and
 * music, conversion of sample rates, and voices whose system is gone or never opened.
 */
#include <gtest/gtest.h>
#include "engine/platform/sdl_audio_device.h"

#include <SDL_mixer.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_voice.h"
#include "engine/audio/synth.h"
#include "engine/base/log.h"

namespace engine {
namespace {

constexpr double FRAME = 1.0 / 60.0;

class AudioTest : public ::testing::Test {
 protected:
  // The system sits behind a pointer so that a test can destroy it early, and is opened here
  // because a failed ASSERT in SetUp skips the test body.
  void SetUp() override {
    _audio = std::make_unique<AudioSystem>(OpenSdlAudioDevice(AudioOptions{.headless = true}));
    ASSERT_TRUE(_audio->IsOpen());
  }
  // A rate of 0 means the device's own rate, which needs no conversion.
  std::shared_ptr<AudioClip> Clip(double seconds, int rate = 0) {
    synth::Synth synth(rate > 0 ? rate : _audio->SampleRate(), 5);
    synth::Tone tone;
    tone.duration = seconds;
    tone.envelope = {0.001, 0, 1, 0};
    return AudioClip::FromPcm(*_audio, "tone", synth.Render(tone).ToPcm16());
  }
  void Pump(double seconds) {
    // The small margin absorbs rounding in the summed time; without it Pump(5 * FRAME) could run a
    // sixth frame.
    for (double t = 0; t + 1e-9 < seconds; t += FRAME) _audio->Update(FRAME);
  }
  std::unique_ptr<AudioSystem> _audio;
};

TEST_F(AudioTest, HeadlessDeviceFollowsTheFrameClock) {
  EXPECT_EQ(_audio->SampleRate(), 44100);
  EXPECT_EQ(_audio->Channels(), 2);
  EXPECT_TRUE(_audio->FollowsFrameClock());
  auto clip = Clip(0.25);
  EXPECT_NEAR(clip->Length(), 0.25, 1e-4);
  ASSERT_NE(clip->Prepared(), nullptr);
}

TEST_F(AudioTest, PlayStopAndAShortClipEnding) {
  AudioVoice voice(*_audio);
  // Playing without a clip is allowed and stays silent.
  voice.Play();  // no clip yet
  EXPECT_FALSE(voice.IsPlaying());
  voice.SetClip(Clip(0.1));
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  voice.Stop();
  EXPECT_FALSE(voice.IsPlaying());

  voice.Play();
  Pump(5 * FRAME);  // 0.083 s
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_NEAR(voice.Position(), 5 * FRAME, 1e-9);
  // Seven frames make about 0.117 s, past the end of the 0.1 s clip.
  Pump(2 * FRAME);
  EXPECT_FALSE(voice.IsPlaying());
  // Played again from the start.
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_EQ(voice.Position(), 0.0);
}

TEST_F(AudioTest, LoopKeepsPlayingUntilStopped) {
  AudioVoice voice(*_audio);
  voice.SetClip(Clip(0.1));
  voice.SetLoop(true);
  voice.Play();
  Pump(1.0);
  EXPECT_TRUE(voice.IsPlaying());
  // One second is ten passes of the clip; the position wraps and does not keep growing.
  EXPECT_LT(voice.Position(), 0.1);
  voice.Stop();
  EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioTest, ChannelsGrowOnDemand) {
  auto clip = Clip(0.5);
  std::vector<std::unique_ptr<AudioVoice>> voices;
  for (int i = 0; i < 40; ++i) {
    voices.push_back(std::make_unique<AudioVoice>(*_audio));
    voices.back()->SetClip(clip);
    voices.back()->SetVolume(0.3f);
    voices.back()->Play();
  }
  for (const auto& voice : voices) EXPECT_TRUE(voice->IsPlaying());
  // One more than the 40 voices, all of which must sound at once.
  EXPECT_GE(_audio->AllocatedChannels(), 41);
  // Stopping one leaves the rest alone.
  voices[3]->Stop();
  EXPECT_FALSE(voices[3]->IsPlaying());
  EXPECT_TRUE(voices[4]->IsPlaying());
}

TEST_F(AudioTest, AFinishedVoiceDoesNotStopTheNextOwnerOfItsChannel) {
  AudioVoice first(*_audio), second(*_audio);
  first.SetClip(Clip(0.05));
  second.SetClip(Clip(1.0));
  first.Play();
  // Lets the 0.05 s clip run out, so its channel is free again.
  Pump(0.1);
  ASSERT_FALSE(first.IsPlaying());
  second.Play();  // takes the freed channel
  // The first voice must have given up its claim; stopping by a remembered channel number would
  // silence the second.
  first.Stop();
  EXPECT_TRUE(second.IsPlaying());
  // Changing the clip of a playing voice stops it.
  second.SetClip(Clip(0.2));
  EXPECT_FALSE(second.IsPlaying());
}

TEST_F(AudioTest, OneMusicVoiceAtATime) {
  // The second argument marks a music voice. Starting one takes over from the music already
  // playing, while effects carry on beside it.
  AudioVoice music(*_audio, true), other_music(*_audio, true), effect(*_audio);
  music.SetClip(Clip(2.0));
  music.SetLoop(true);
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  effect.SetClip(Clip(0.5));
  effect.Play();
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_TRUE(music.IsPlaying());
  other_music.SetClip(Clip(2.0));
  other_music.Play();
  EXPECT_TRUE(other_music.IsPlaying());
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_TRUE(effect.IsPlaying());
}

TEST_F(AudioTest, ClipsAtAnotherRateAreConverted) {
  auto clip = Clip(0.5, 22050);
  // Conversion changes the number of samples but not the duration.
  EXPECT_NEAR(clip->Length(), 0.5, 1e-4);
  // Half a second in the mixer's format is 4 * 44100 * 0.5 = 88200 bytes.
  ASSERT_NE(clip->Prepared(), nullptr);
  // Two bytes a sample, two channels at the mixer's rate.
  EXPECT_NEAR(static_cast<double>(clip->Prepared()->Bytes()) / (4.0 * 44100), 0.5, 1e-3);
}

TEST_F(AudioTest, AVoiceOutlivingItsSystemIsSilent) {
  auto clip = Clip(0.5);
  AudioVoice voice(*_audio);
  voice.SetClip(clip);
  voice.Play();
  ASSERT_TRUE(voice.IsPlaying());
  // Destroys the system under a playing voice, which from here on must not reach into it.
  _audio.reset();
  EXPECT_FALSE(voice.IsPlaying());
  // Each call has to return quietly, as owners may still hold voices during shutdown.
  voice.Play();
  voice.SetVolume(0.5f);
  voice.Stop();
  EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioTest, WithoutADeviceEverythingIsSilent) {
  log::Capture capture;
  AudioSystem second(OpenSdlAudioDevice(AudioOptions{.headless = true}));  // the device is taken
  EXPECT_FALSE(second.IsOpen());
  EXPECT_EQ(capture.Count(log::Level::Error), 1u);
  auto clip = AudioClip::FromPcm(second, "silent", synth::Synth(44100, 1).Render({}).ToPcm16());
  // Without a device there is no format to prepare for, but the length is still known from the
  // samples.
  EXPECT_EQ(clip->Prepared(), nullptr);
  EXPECT_GT(clip->Length(), 0.0);
  AudioVoice voice(second);
  voice.SetClip(clip);
  voice.Play();
  EXPECT_FALSE(voice.IsPlaying());
  second.Update(FRAME);
  // The failed second open must leave the first system's device running.
  EXPECT_TRUE(_audio->IsOpen());
}

}  // namespace
}  // namespace engine
