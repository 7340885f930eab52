#pragma once
// The sound device as the mixing rules (engine/audio/audio_system.h) see it:
// numbered channels that play prepared sounds, channel 0 kept for music, and
// one music stream that the device pulls. The SDL_mixer backend lives in
// engine/platform; this layer includes no platform header.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "engine/audio/pcm.h"

namespace engine {

struct AudioOptions {
  bool headless = false;
  int frequency = 44100;
  int chunk_size = 1024;  // samples per mix: latency against CPU
};

class IAudioDevice {
 public:
  // A clip's samples made ready for the device.
  class Sound {
   public:
    virtual ~Sound() = default;
    // Bytes of sample data the device plays.
    virtual size_t Bytes() const = 0;
  };
  // Called when a channel's sound ends or is halted: from the device's own
  // thread, or from inside Halt.
  using FinishedHandler = void (*)(void* context, int channel);
  // Fills interleaved stereo 16-bit samples of the music stream (the
  // device's thread); only set up when OutputIsStereo16().
  using MusicFill = void (*)(void* context, std::span<int16_t> out);

  static constexpr int MUSIC_CHANNEL = 0;

  virtual ~IAudioDevice() = default;

  virtual bool IsOpen() const = 0;
  virtual int SampleRate() const = 0;
  virtual int Channels() const = 0;
  virtual bool OutputIsStereo16() const = 0;
  // True when nothing pulls samples (headless): playback follows the frame
  // clock, and sounds end when their length has passed.
  virtual bool FollowsFrameClock() const = 0;

  // Null (logged) when the device cannot take the samples.
  virtual std::unique_ptr<Sound> Prepare(const Pcm16& pcm, std::string_view name) = 0;
  // Sets the number of channels; returns how many there are now.
  virtual int AllocateChannels(int count) = 0;
  // Plays `sound` on `channel`, or on any free channel but the music one
  // when `channel` is -1. Returns the channel, or -1.
  virtual int Play(int channel, const Sound& sound, bool loop) = 0;
  virtual void Halt(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  virtual void SetMasterVolume(float volume) = 0;
  // Installs the handlers (null: none); once it returns, the old ones no
  // longer run.
  virtual void SetHandlers(void* context, FinishedHandler finished, MusicFill music) = 0;
};

}  // namespace engine
