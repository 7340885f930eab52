#pragma once
// The audio device and SDL_mixer's channels. Channels are allocated on
// demand, growing as more sounds play at once; channel 0 is kept for music.
//
// Headless, the dummy audio driver is used and the device stays paused: no
// sample is mixed, and playback positions follow the frame clock given to
// Update(), so runs are repeatable. With a real device the mixer's
// channel-finished notice ends a sound.
//
// If the device cannot open, one error is logged and everything runs
// silent: voices report not playing right after Play().

#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

class AudioVoice;

struct AudioOptions {
  bool headless = false;
  // Opens no device at all: the system stays closed (tools that play the
  // rules without sound).
  bool silent = false;
  int frequency = 44100;
  int chunk_size = 1024;  // samples per mix: latency against CPU
};

class AudioSystem {
 public:
  explicit AudioSystem(const AudioOptions& options);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool IsOpen() const { return _open; }
  bool FollowsFrameClock() const { return _paused_device; }
  // The mixer's output format (the synthesiser renders at SampleRate()).
  int SampleRate() const { return _rate; }
  int Channels() const { return _channels; }
  uint16_t Format() const { return _format; }
  int AllocatedChannels() const { return _allocated; }

  // Once per frame with the unscaled frame time: applies ended channels to
  // their voices and, headless, advances playback by `unscaled_dt`.
  void Update(double unscaled_dt);

  // Silences every channel (the window lost focus) without stopping them.
  void SetMuted(bool muted);
  bool Muted() const { return _muted; }

 private:
  friend class AudioVoice;
  static constexpr int MUSIC_CHANNEL = 0;
  static constexpr int MAX_CHANNELS = 256;

  void Register(AudioVoice* voice);
  void Unregister(AudioVoice* voice);
  // Starts `voice`'s clip on a free effect channel (or the music channel);
  // returns the channel, or -1.
  int StartChannel(AudioVoice& voice, bool music);
  void HaltChannel(int channel);
  // How many times `channel` has finished so far.
  uint64_t FinishCount(int channel);
  static void OnChannelFinished(int channel);

  bool _open = false;
  bool _paused_device = false;
  bool _warned_full = false;
  bool _muted = false;
  int _rate = 44100;
  int _channels = 2;
  uint16_t _format = 0;
  int _allocated = 0;
  std::vector<AudioVoice*> _voices;
  AudioVoice* _music_owner = nullptr;

  // Written by the mixer's callback (audio thread, or inside a halt).
  std::mutex _finished_mutex;
  std::vector<uint64_t> _finished;
};

}  // namespace engine
