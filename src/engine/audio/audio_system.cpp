#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/audio_voice.h"
#include "engine/base/log.h"

namespace engine {
namespace {
// The mixer is one per process; its finished callback reaches the system here.
std::atomic<AudioSystem*> g_open_system{nullptr};

constexpr int FIRST_CHANNELS = 16;
constexpr int HIGHEST_DEVICE_ID = 64;

std::vector<bool> PlayingDevices() {
  std::vector<bool> playing(HIGHEST_DEVICE_ID + 1, false);
  for (int id = 1; id <= HIGHEST_DEVICE_ID; ++id)
    playing[static_cast<size_t>(id)] = SDL_GetAudioDeviceStatus(static_cast<SDL_AudioDeviceID>(id)) == SDL_AUDIO_PLAYING;
  return playing;
}
}  // namespace

AudioSystem::AudioSystem(const AudioOptions& options) {
  if (options.silent) return;
  if (g_open_system.load() != nullptr) {
    log::Error("Audio: the audio device is already open; this audio system stays silent");
    return;
  }
  if (options.headless) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Error("Audio: cannot start SDL audio ({}); running without sound", SDL_GetError());
    return;
  }
  std::vector<bool> before = PlayingDevices();
  if (Mix_OpenAudioDevice(options.frequency, AUDIO_S16SYS, 2, options.chunk_size, nullptr, 0) != 0) {
    log::Error("Audio: cannot open the audio device ({}); running without sound", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  int channels = 0;
  Mix_QuerySpec(&_rate, &_format, &channels);
  _channels = channels;
  _open = true;
  g_open_system.store(this);
  {
    std::lock_guard lock(_finished_mutex);
    _finished.assign(FIRST_CHANNELS, 0);
  }
  _allocated = Mix_AllocateChannels(FIRST_CHANNELS);
  Mix_ReserveChannels(1);  // channel 0: music
  Mix_ChannelFinished(&AudioSystem::OnChannelFinished);

  if (options.headless) {
    // Keep the device from pulling samples: headless playback follows the
    // frame clock instead of the wall clock.
    std::vector<bool> after = PlayingDevices();
    for (int id = 1; id <= HIGHEST_DEVICE_ID; ++id) {
      if (after[static_cast<size_t>(id)] && !before[static_cast<size_t>(id)]) {
        SDL_PauseAudioDevice(static_cast<SDL_AudioDeviceID>(id), 1);
        _paused_device = true;
        break;
      }
    }
    if (!_paused_device) log::Warning("Audio: could not pause the headless device; sounds end by the wall clock");
  }
  log::Info("Audio: {} Hz, {} channels, driver {}", _rate, _channels, SDL_GetCurrentAudioDriver());
}

AudioSystem::~AudioSystem() {
  for (AudioVoice* voice : _voices) {
    voice->_channel = -1;
    voice->_audio = nullptr;
  }
  if (!_open) return;
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  g_open_system.store(nullptr);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::OnChannelFinished(int channel) {
  AudioSystem* system = g_open_system.load();
  if (system == nullptr || channel < 0) return;
  std::lock_guard lock(system->_finished_mutex);
  if (static_cast<size_t>(channel) < system->_finished.size()) ++system->_finished[static_cast<size_t>(channel)];
}

uint64_t AudioSystem::FinishCount(int channel) {
  std::lock_guard lock(_finished_mutex);
  return channel >= 0 && static_cast<size_t>(channel) < _finished.size() ? _finished[static_cast<size_t>(channel)] : 0;
}

void AudioSystem::Register(AudioVoice* voice) { _voices.push_back(voice); }

void AudioSystem::Unregister(AudioVoice* voice) {
  std::erase(_voices, voice);
  if (_music_owner == voice) _music_owner = nullptr;
}

int AudioSystem::StartChannel(AudioVoice& voice, bool music) {
  if (!_open || !voice._clip || voice._clip->Chunk() == nullptr) return -1;
  Mix_Chunk* chunk = voice._clip->Chunk();
  const int loops = voice._loop ? -1 : 0;
  int channel = -1;
  if (music) {
    if (_music_owner != nullptr && _music_owner != &voice) _music_owner->Stop();
    _music_owner = &voice;
    channel = Mix_PlayChannel(MUSIC_CHANNEL, chunk, loops);
  } else {
    channel = Mix_PlayChannel(-1, chunk, loops);
    while (channel < 0 && _allocated < MAX_CHANNELS) {
      int wanted = std::min(MAX_CHANNELS, _allocated * 2);
      {
        std::lock_guard lock(_finished_mutex);
        _finished.resize(static_cast<size_t>(wanted), 0);
      }
      _allocated = Mix_AllocateChannels(wanted);
      channel = Mix_PlayChannel(-1, chunk, loops);
    }
    if (channel < 0 && !_warned_full) {
      _warned_full = true;
      log::Warning("Audio: all {} channels are busy; a sound was skipped", _allocated);
    }
  }
  if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(voice._volume * MIX_MAX_VOLUME)));
  return channel;
}

void AudioSystem::HaltChannel(int channel) {
  if (_open && channel >= 0) Mix_HaltChannel(channel);
}

void AudioSystem::SetMuted(bool muted) {
  _muted = muted;
  if (_open) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

void AudioSystem::Update(double unscaled_dt) {
  const double dt = std::max(0.0, unscaled_dt);
  // Copy: a voice that finishes may be destroyed by nobody here, but keep
  // the walk independent of registration changes all the same.
  std::vector<AudioVoice*> voices = _voices;
  for (AudioVoice* voice : voices) {
    if (voice->_channel < 0) continue;
    if (FinishCount(voice->_channel) != voice->_finish_mark) {
      voice->Finished();
      continue;
    }
    voice->_position += dt;
    const double length = voice->_clip ? voice->_clip->Length() : 0.0;
    if (voice->_loop) {
      if (length > 0) voice->_position = std::fmod(voice->_position, length);
    } else if (_paused_device && voice->_position + 1e-9 >= length) {
      HaltChannel(voice->_channel);
      voice->Finished();
    }
  }
}

}  // namespace engine
