#pragma once
// The mixing rules over an audio device (engine/audio/audio_device.h; the
// SDL_mixer one is engine/platform/sdl_audio_device.h). Channels are
// allocated on demand, growing as more sounds play at once; channel 0 is kept
// for music, which may also be a stream synthesised as the device pulls it.
//
// When the device follows the frame clock (headless), playback positions
// follow the frame time given to Update(), so runs are repeatable. With a
// real device its channel-finished notice ends a sound.
//
// If the device is closed, everything runs silent: voices report not
// playing right after Play().

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

class AudioClip;
class AudioVoice;
namespace synth {
class ScoreStream;
}

class AudioSystem {
 public:
  explicit AudioSystem(std::unique_ptr<IAudioDevice> device);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool IsOpen() const { return _open; }
  bool FollowsFrameClock() const { return _device->FollowsFrameClock(); }
  // The device's output (the synthesiser renders at SampleRate()).
  int SampleRate() const { return _device->SampleRate(); }
  int Channels() const { return _device->Channels(); }
  int AllocatedChannels() const { return _allocated; }
  IAudioDevice& Device() const { return *_device; }

  // Once per frame with the unscaled frame time: applies ended channels to
  // their voices and, headless, advances playback by `unscaled_dt`.
  void Update(double unscaled_dt);

  // Silences every channel (the window lost focus) without stopping them.
  void SetMuted(bool muted);
  bool Muted() const { return _muted; }

 private:
  friend class AudioVoice;
  static constexpr int MUSIC_CHANNEL = IAudioDevice::MUSIC_CHANNEL;
  static constexpr int MAX_CHANNELS = 256;

  void Register(AudioVoice* voice);
  void Unregister(AudioVoice* voice);
  // Starts `voice`'s clip on a free effect channel (or the music channel);
  // returns the channel, or -1.
  int StartChannel(AudioVoice& voice, bool music);
  void HaltChannel(int channel);
  void SetChannelVolume(int channel, float volume);
  // Fills `out` with the streamed music (the device's thread).
  static void OnMusicHook(void* system, std::span<int16_t> out);
  // Stops the streamed music; true when one was playing.
  bool StopStream();
  // How many times `channel` has finished so far.
  uint64_t FinishCount(int channel);
  static void OnChannelFinished(void* system, int channel);

  std::unique_ptr<IAudioDevice> _device;
  bool _open = false;
  bool _warned_full = false;
  bool _muted = false;
  int _rate = 44100;
  int _allocated = 0;
  std::vector<AudioVoice*> _voices;
  AudioVoice* _music_owner = nullptr;

  // Written by the mixer's callback (audio thread, or inside a halt).
  std::mutex _finished_mutex;
  std::vector<uint64_t> _finished;

  // The streamed music (a clip synthesised while it plays) on the music
  // channel: set on the main thread, pulled by the mixer's music hook. The
  // stream itself is made on the first pull, so a device that never pulls
  // (headless) never renders a sample.
  std::mutex _stream_mutex;
  std::shared_ptr<const AudioClip> _stream_clip;
  std::unique_ptr<synth::ScoreStream> _stream;
  float _stream_volume = 1;
  bool _stream_muted = false;
  bool _stream_loop = false;
  uint64_t _stream_left = 0;  // frames still to play when not looping
  bool _warned_stream = false;
};

}  // namespace engine
