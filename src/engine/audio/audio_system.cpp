/*
 * Maps registered voices onto the device's channels and tells them when their sound has ended. A
 * finish counter per channel links the threads: the device's callback and StopStream() raise it,
 * and a voice whose stored mark no longer matches has lost its channel. Update() turns such a
 * mismatch into a reset voice. Streamed music takes another path: StartChannel() only stores the
 * clip, and OnMusicHook() synthesises it as the device pulls. Where both mutexes are held,
 * _stream_mutex is taken before _finished_mutex; the opposite order could deadlock.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/audio/score.h"
#include "engine/base/log.h"

namespace engine {
namespace {
constexpr int FIRST_CHANNELS = 16;
}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<IAudioDevice> device) : _device(std::move(device)) {
  _open = _device != nullptr && _device->IsOpen();
  if (!_open) return;
  _rate = _device->SampleRate();
  {
    // The counters exist before the handlers are set, so the first notice finds its slot.
    std::lock_guard lock(_finished_mutex);
    _finished.assign(FIRST_CHANNELS, 0);
  }
  _allocated = _device->AllocateChannels(FIRST_CHANNELS);
  _device->SetHandlers(this, &AudioSystem::OnChannelFinished, &AudioSystem::OnMusicHook);
}

AudioSystem::~AudioSystem() {
  // Voices may outlive the system, so they are cut loose first; with a null _audio their later
  // Stop() or destructor does not call back here.
  for (AudioVoice* voice : _voices) {
    voice->_channel = -1;
    voice->_audio = nullptr;
  }
  if (!_open) return;
  // Handlers go before the halt and before the members die: the mutexes and counters they use are
  // destroyed earlier than _device.
  _device->SetHandlers(nullptr, nullptr, nullptr);
  _device->Halt(-1);
}

void AudioSystem::OnChannelFinished(void* system, int channel) {
  auto* self = static_cast<AudioSystem*>(system);
  if (self == nullptr || channel < 0) return;
  std::lock_guard lock(self->_finished_mutex);
  if (static_cast<size_t>(channel) < self->_finished.size()) ++self->_finished[static_cast<size_t>(channel)];
}

uint64_t AudioSystem::FinishCount(int channel) {
  std::lock_guard lock(_finished_mutex);
  return channel >= 0 && static_cast<size_t>(channel) < _finished.size() ? _finished[static_cast<size_t>(channel)] : 0;
}

void AudioSystem::Register(AudioVoice* voice) { _voices.push_back(voice); }

void AudioSystem::Unregister(AudioVoice* voice) {
  std::erase(_voices, voice);
  // Otherwise the next music voice would call Stop() on a destroyed owner.
  if (_music_owner == voice) _music_owner = nullptr;
}

int AudioSystem::StartChannel(AudioVoice& voice, bool music) {
  if (!_open || !voice._clip) return -1;
  const bool streamed = voice._clip->IsStreamed();
  if (!streamed && voice._clip->Prepared() == nullptr) return -1;
  if (streamed && !music) {
    if (!_warned_stream) log::Warning("Audio: the streamed clip '{}' plays only as music", voice._clip->Name());
    _warned_stream = true;
    return -1;
  }
  int channel = -1;
  if (music) {
    // Stopping the old owner resets its channel to -1, so it cannot later halt or change the
    // volume of the new music.
    if (_music_owner != nullptr && _music_owner != &voice) _music_owner->Stop();
    _music_owner = &voice;
    if (streamed) {
      // Device calls take the device's lock, which is held while the hook
      // runs: never make them while holding the stream's mutex.
      _device->Halt(MUSIC_CHANNEL);
      StopStream();
      if (!_device->OutputIsStereo16()) {
        if (!_warned_stream) log::Warning("Audio: streamed music needs 16-bit stereo output; it stays silent");
        _warned_stream = true;
        return -1;
      }
      std::lock_guard lock(_stream_mutex);
      _stream_clip = voice._clip;
      _stream.reset();
      _stream_volume = voice._volume;
      _stream_loop = voice._loop;
      // Length in whole frames: 2.5 seconds at 44100 Hz gives 110250. The hook counts this down
      // when the clip does not loop.
      _stream_left = static_cast<uint64_t>(std::llround(voice._clip->Length() * _rate));
      // Returns before the device volume call below, because the hook scales the samples by
      // _stream_volume itself.
      return MUSIC_CHANNEL;
    }
    StopStream();
    channel = _device->Play(MUSIC_CHANNEL, *voice._clip->Prepared(), voice._loop);
  } else {
    const IAudioDevice::Sound& sound = *voice._clip->Prepared();
    channel = _device->Play(-1, sound, voice._loop);
    // Doubles the pool until the sound fits or the limit is reached: 16, 32, 64, 128, 256.
    // Counters grow before the channels do, and the lock is released before the device call
    // because the finish callback takes the same mutex.
    while (channel < 0 && _allocated < MAX_CHANNELS) {
      int wanted = std::min(MAX_CHANNELS, _allocated * 2);
      {
        std::lock_guard lock(_finished_mutex);
        _finished.resize(static_cast<size_t>(wanted), 0);
      }
      _allocated = _device->AllocateChannels(wanted);
      channel = _device->Play(-1, sound, voice._loop);
    }
    if (channel < 0 && !_warned_full) {
      _warned_full = true;
      log::Warning("Audio: all {} channels are busy; a sound was skipped", _allocated);
    }
  }
  if (channel >= 0) _device->SetVolume(channel, voice._volume);
  return channel;
}

void AudioSystem::HaltChannel(int channel) {
  if (!_open || channel < 0) return;
  _device->Halt(channel);
  if (channel == MUSIC_CHANNEL) StopStream();
}

void AudioSystem::SetChannelVolume(int channel, float volume) {
  if (!_open || channel < 0) return;
  _device->SetVolume(channel, volume);
  if (channel == MUSIC_CHANNEL) {
    std::lock_guard lock(_stream_mutex);
    _stream_volume = volume;
  }
}

bool AudioSystem::StopStream() {
  std::lock_guard lock(_stream_mutex);
  if (!_stream_clip) return false;
  _stream_clip.reset();
  _stream.reset();
  std::lock_guard finished(_finished_mutex);
  // Raised only when a stream was set, so the voice that owned it stops reporting that it plays.
  ++_finished[MUSIC_CHANNEL];  // as the mixer counts a halted channel
  return true;
}

void AudioSystem::OnMusicHook(void* system, std::span<int16_t> stream) {
  auto* self = static_cast<AudioSystem*>(system);
  std::lock_guard lock(self->_stream_mutex);
  if (!self->_stream_clip) return;
  if (!self->_stream) self->_stream = self->_stream_clip->OpenStream(self->_rate);
  if (!self->_stream) return;
  size_t frames = stream.size() / 2;
  // The last pull may be partly filled: with 200 frames left and 512 asked for, only the first 400
  // samples are written.
  if (!self->_stream_loop) frames = static_cast<size_t>(std::min<uint64_t>(frames, self->_stream_left));
  std::span<int16_t> out = stream.first(frames * 2);
  self->_stream->Render(out);
  // Muting zeroes the output but still renders and counts down, so the music moves on while
  // silent.
  const float volume = self->_stream_muted ? 0.f : self->_stream_volume;
  for (int16_t& sample : out) sample = static_cast<int16_t>(std::lround(sample * volume));
  if (self->_stream_loop) return;
  self->_stream_left -= frames;
  if (self->_stream_left == 0) {
    self->_stream_clip.reset();
    self->_stream.reset();
    std::lock_guard finished(self->_finished_mutex);
    ++self->_finished[MUSIC_CHANNEL];
  }
}

void AudioSystem::SetMuted(bool muted) {
  _muted = muted;
  if (_open) _device->SetMasterVolume(muted ? 0.f : 1.f);
  // The master volume leaves the music hook alone.
  std::lock_guard lock(_stream_mutex);
  _stream_muted = muted;
}

void AudioSystem::Update(double unscaled_dt) {
  const double dt = std::max(0.0, unscaled_dt);
  // Copy: a voice that finishes may be destroyed by nobody here, but keep
  // the walk independent of registration changes all the same.
  std::vector<AudioVoice*> voices = _voices;
  for (AudioVoice* voice : voices) {
    if (voice->_channel < 0) continue;
    // Only the voice is reset here; its old channel may already carry another voice's sound and
    // must not be halted.
    if (FinishCount(voice->_channel) != voice->_finish_mark) {
      voice->Finished();
      continue;
    }
    voice->_position += dt;
    const double length = voice->_clip ? voice->_clip->Length() : 0.0;
    if (voice->_loop) {
      // Keeps the overshoot: a 3 second loop at 3.02 continues from 0.02.
      if (length > 0) voice->_position = std::fmod(voice->_position, length);
    } else if (FollowsFrameClock() && voice->_position + 1e-9 >= length) {
      // Halt first, since Finished() clears the channel number.
      HaltChannel(voice->_channel);
      voice->Finished();
    }
  }
}

}  // namespace engine
