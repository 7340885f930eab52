/*
 * Ties one AudioVoice to a scene component's life cycle. Enabling can start the voice, while
 * disabling and destroying stop it. A copy builds its own voice on the same audio system, so
 * stopping one source leaves its clone alone.
 */
#include "engine/audio/audio_source.h"

#include "engine/base/log.h"

namespace engine {

AudioSource::AudioSource(AudioSystem& audio, bool music)
    : _audio(audio), _music(music), _voice(std::make_unique<AudioVoice>(audio, music)) {}

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      _audio(other._audio),
      _music(other._music),
      _play_on_enable(other._play_on_enable),
      _voice(std::make_unique<AudioVoice>(other._audio, other._music)) {
  // The clip, volume and loop flag carry over, but not playback: the copy starts out stopped.
  _voice->SetClip(other.Clip());
  _voice->SetVolume(other.Volume());
  _voice->SetLoop(other.Loop());
}

AudioSource::~AudioSource() = default;

std::unique_ptr<Component> AudioSource::Clone() const { return std::unique_ptr<Component>(new AudioSource(*this)); }

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    log::Warning("Audio source: cannot play while disabled");
    return;
  }
  _voice->Play();
}

void AudioSource::OnEnable() {
  if (_play_on_enable) _voice->Play();
}

void AudioSource::OnDisable() { _voice->Stop(); }

void AudioSource::OnDestroy() { _voice->Stop(); }

}  // namespace engine
