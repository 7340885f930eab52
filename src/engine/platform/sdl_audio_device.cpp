/*
 * Plays prepared clips and streamed music through SDL_mixer, whose state is global to the process.
 * The first device to open registers itself in a global pointer, and a second one stays closed.
 * Prepare() brings samples into the format the mixer opened with, and Play() starts them on a
 * channel. SDL_mixer's callbacks come back through static functions, which take a mutex and
 * forward to the handlers given to SetHandlers(). On a device that did not open, calls do nothing
 * or return an empty result.
 */
#include "engine/platform/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr int FIRST_CHANNELS = 16;
constexpr int HIGHEST_DEVICE_ID = 64;

// Indexed by device id, with slot 0 unused. SDL_mixer does not reveal which SDL device it opened,
// so the constructor finds it by comparing two of these snapshots.
std::vector<bool> PlayingDevices() {
  std::vector<bool> playing(HIGHEST_DEVICE_ID + 1, false);
  for (int id = 1; id <= HIGHEST_DEVICE_ID; ++id)
    playing[static_cast<size_t>(id)] =
        SDL_GetAudioDeviceStatus(static_cast<SDL_AudioDeviceID>(id)) == SDL_AUDIO_PLAYING;
  return playing;
}

// Maps 0..1 to the mixer's integer range, so 0.5 becomes 64 of 128. Values outside are clamped.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

// A clip's samples in the mixer's format, owned together with the chunk
// that points at them.
class SdlSound final : public IAudioDevice::Sound {
 public:
  SdlSound(std::unique_ptr<uint8_t[]> data, Mix_Chunk* chunk, size_t bytes)
      : _data(std::move(data)), _chunk(chunk), _bytes(bytes) {}
  // The chunk goes first and the samples after it, when the members are destroyed. Mix_FreeChunk
  // also stops channels still playing the chunk, so the mixer no longer reads the buffer when it
  // is released.
  ~SdlSound() override { Mix_FreeChunk(_chunk); }
  size_t Bytes() const override { return _bytes; }
  Mix_Chunk* Chunk() const { return _chunk; }

 private:
  std::unique_ptr<uint8_t[]> _data;
  Mix_Chunk* _chunk;
  size_t _bytes;
};

class SdlAudioDevice;
// The mixer is one per process; its callbacks reach the device here.
std::atomic<SdlAudioDevice*> g_open_device{nullptr};

class SdlAudioDevice final : public IAudioDevice {
 public:
  // Never throws for a missing device: each failure logs, undoes what was started and leaves
  // `_open` false, which the other methods test.
  explicit SdlAudioDevice(const AudioOptions& options) {
    if (g_open_device.load() != nullptr) {
      log::Error("Audio: the audio device is already open; this audio system stays silent");
      return;
    }
    // Must come before the audio subsystem starts, because SDL picks its driver there.
    if (options.headless) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log::Error("Audio: cannot start SDL audio ({}); running without sound", SDL_GetError());
      return;
    }
    // Taken before opening, so that a device some other code is already playing is not mistaken
    // for the mixer's.
    std::vector<bool> before = PlayingDevices();
    if (Mix_OpenAudioDevice(options.frequency, AUDIO_S16SYS, 2, options.chunk_size, nullptr, 0) != 0) {
      log::Error("Audio: cannot open the audio device ({}); running without sound", Mix_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    int channels = 0;
    // The mixer may have opened with other values than were asked for; Prepare() converts to
    // these.
    Mix_QuerySpec(&_rate, &_format, &channels);
    _channels = channels;
    _open = true;
    // Set before the callbacks are installed, since OnChannelFinished() can find the device only
    // through this pointer.
    g_open_device.store(this);
    Mix_AllocateChannels(FIRST_CHANNELS);
    // Reserves channel 0: the mixer no longer picks it when asked to play on any free channel.
    Mix_ReserveChannels(1);  // the music channel
    Mix_ChannelFinished(&SdlAudioDevice::OnChannelFinished);
    Mix_HookMusic(&SdlAudioDevice::OnMusic, this);

    if (options.headless) {
      // Keep the device from pulling samples: headless playback follows the
      // frame clock instead of the wall clock.
      std::vector<bool> after = PlayingDevices();
      for (int id = 1; id <= HIGHEST_DEVICE_ID; ++id) {
        // The mixer's device is the first one playing now that was not playing before.
        if (after[static_cast<size_t>(id)] && !before[static_cast<size_t>(id)]) {
          SDL_PauseAudioDevice(static_cast<SDL_AudioDeviceID>(id), 1);
          _paused = true;
          break;
        }
      }
      if (!_paused) log::Warning("Audio: could not pause the headless device; sounds end by the wall clock");
    }
    log::Info("Audio: {} Hz, {} channels, driver {}", _rate, _channels, SDL_GetCurrentAudioDriver());
  }

  // The callbacks are removed before the channels are halted, so halting does not report finished
  // sounds to a handler whose context may be gone. The global pointer is cleared only after the
  // mixer has closed, so a new device cannot open too early. A device that never opened leaves the
  // mixer of another one alone.
  ~SdlAudioDevice() override {
    if (!_open) return;
    Mix_ChannelFinished(nullptr);
    Mix_HookMusic(nullptr, nullptr);  // returns once the hook can no longer run
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    g_open_device.store(nullptr);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool IsOpen() const override { return _open; }
  int SampleRate() const override { return _rate; }
  int Channels() const override { return _channels; }
  bool OutputIsStereo16() const override { return _open && _format == AUDIO_S16SYS && _channels == 2; }
  // True only when the headless device was really paused; if pausing failed, sounds end by the
  // wall clock.
  bool FollowsFrameClock() const override { return _paused; }

  // Returns null when the device is closed, the clip is empty or has an invalid format, or the
  // conversion fails.
  std::unique_ptr<Sound> Prepare(const Pcm16& pcm, std::string_view name) override {
    if (!_open || pcm.samples.empty() || pcm.channels <= 0 || pcm.rate <= 0) return nullptr;
    const int in_bytes = static_cast<int>(pcm.samples.size() * sizeof(int16_t));
    std::unique_ptr<uint8_t[]> data;
    size_t length = 0;
    // The samples already fit the mixer, so a plain copy avoids the resampler.
    if (pcm.rate == _rate && pcm.channels == _channels && _format == AUDIO_S16SYS) {
      data.reset(new uint8_t[static_cast<size_t>(in_bytes)]);
      std::memcpy(data.get(), pcm.samples.data(), static_cast<size_t>(in_bytes));
      length = static_cast<size_t>(in_bytes);
    } else {
      SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.rate, _format,
                                                   static_cast<Uint8>(_channels), _rate);
      // The resampler holds back a little of the end even when flushed: feed
      // silence after the clip and cut the result to the clip's length.
      const std::vector<int16_t> tail(static_cast<size_t>(4096 * pcm.channels), 0);
      if (stream == nullptr || SDL_AudioStreamPut(stream, pcm.samples.data(), in_bytes) != 0 ||
          SDL_AudioStreamPut(stream, tail.data(), static_cast<int>(tail.size() * sizeof(int16_t))) != 0 ||
          SDL_AudioStreamFlush(stream) != 0) {
        log::Error("Audio: cannot convert clip '{}' to the mixer's format ({})", name, SDL_GetError());
        if (stream != nullptr) SDL_FreeAudioStream(stream);
        return nullptr;
      }
      std::vector<uint8_t> converted;
      uint8_t block[16384];
      int got = 0;
      // The stream gives 0 once drained and a negative value on an error; both end the loop.
      while ((got = SDL_AudioStreamGet(stream, block, sizeof block)) > 0)
        converted.insert(converted.end(), block, block + got);
      SDL_FreeAudioStream(stream);
      const size_t frame_bytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(_format) / 8 * _channels);
      // Counted in whole frames so the cut never splits one: 1.5 seconds at 44100 Hz in 16-bit
      // stereo is 66150 frames of 4 bytes, 264600 bytes. This removes the silence fed in above.
      const size_t wanted = static_cast<size_t>(std::llround(pcm.Seconds() * _rate)) * frame_bytes;
      converted.resize(std::min(converted.size(), wanted));
      if (converted.empty()) return nullptr;
      data.reset(new uint8_t[converted.size()]);
      std::memcpy(data.get(), converted.data(), converted.size());
      length = converted.size();
    }
    // The chunk points at the buffer without copying it, so both move into one SdlSound. On
    // failure the buffer is released on return.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(data.get(), static_cast<Uint32>(length));
    if (chunk == nullptr) {
      log::Error("Audio: cannot make clip '{}' ({})", name, Mix_GetError());
      return nullptr;
    }
    return std::make_unique<SdlSound>(std::move(data), chunk, length);
  }

  int AllocateChannels(int count) override { return _open ? Mix_AllocateChannels(count) : 0; }

  // `sound` must come from Prepare() of this class, as the cast is unchecked. Channel -1 lets the
  // mixer choose a free one; the result is the channel used, or -1 on failure.
  int Play(int channel, const Sound& sound, bool loop) override {
    if (!_open) return -1;
    return Mix_PlayChannel(channel, static_cast<const SdlSound&>(sound).Chunk(), loop ? -1 : 0);
  }

  void Halt(int channel) override {
    if (_open) Mix_HaltChannel(channel);
  }

  void SetVolume(int channel, float volume) override {
    // Negative channels are ignored because Mix_Volume takes -1 to mean all channels.
    if (_open && channel >= 0) Mix_Volume(channel, MixVolume(volume));
  }

  void SetMasterVolume(float volume) override {
    if (_open) Mix_MasterVolume(MixVolume(volume));
  }

  void SetHandlers(void* context, FinishedHandler finished, MusicFill music) override {
    // The device lock keeps the mixer's callbacks out while they change.
    if (_open) SDL_LockAudio();
    {
      // The three fields change under one lock, so a callback sees the old context with the old
      // handlers or the complete new set.
      std::lock_guard lock(_handlers_mutex);
      _context = context;
      _finished = finished;
      _music = music;
    }
    if (_open) SDL_UnlockAudio();
  }

 private:
  // The mixer passes no user data here, hence the global pointer. The handler runs with the mutex
  // held and may call Halt(), which can re-enter this function on the same thread; the mutex is
  // recursive for that.
  static void OnChannelFinished(int channel) {
    SdlAudioDevice* device = g_open_device.load();
    if (device == nullptr || channel < 0) return;
    std::lock_guard lock(device->_handlers_mutex);
    if (device->_finished != nullptr) device->_finished(device->_context, channel);
  }

  static void OnMusic(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // Silence comes first, so the buffer is well defined even when there is no music handler or
    // the output format is not one it can fill.
    std::memset(stream, 0, static_cast<size_t>(std::max(0, bytes)));
    std::lock_guard lock(device->_handlers_mutex);
    if (device->_music == nullptr || !device->OutputIsStereo16()) return;
    // The span counts samples, not bytes or frames: 4096 bytes are 2048 samples, or 1024 stereo
    // frames.
    device->_music(device->_context, std::span<int16_t>(reinterpret_cast<int16_t*>(stream),
                                                        static_cast<size_t>(bytes) / sizeof(int16_t)));
  }

  bool _open = false;
  bool _paused = false;
  // Reported by SampleRate() and Channels() while the device is closed; replaced by the mixer's
  // real values on opening.
  int _rate = 44100;
  int _channels = 2;
  Uint16 _format = 0;
  std::recursive_mutex _handlers_mutex;  // a halt calls the finished handler from inside the lock's holder
  void* _context = nullptr;
  FinishedHandler _finished = nullptr;
  MusicFill _music = nullptr;
};

}  // namespace

// Never returns null; call IsOpen() to learn whether there is sound.
std::unique_ptr<IAudioDevice> OpenSdlAudioDevice(const AudioOptions& options) {
  return std::make_unique<SdlAudioDevice>(options);
}

}  // namespace engine
