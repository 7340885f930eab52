/*
 * Holds one sound's settings and its claim on a mixer channel. The claim is a channel number plus
 * the finish count read at the start; once the count moves on, the channel may belong to another
 * voice. Play() therefore stops, starts and then marks, and Stop() halts only on a match.
 */
#include "engine/audio/audio_voice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"

namespace engine {

AudioVoice::AudioVoice(AudioSystem& audio, bool music) : _audio(&audio), _music(music) { _audio->Register(this); }

AudioVoice::~AudioVoice() {
  Stop();
  if (_audio != nullptr) _audio->Unregister(this);
}

void AudioVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == _clip) return;
  Stop();
  _clip = std::move(clip);
}

void AudioVoice::SetVolume(float volume) {
  // NaN would pass through the clamp, so non-finite volumes become silence.
  _volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
  if (IsPlaying()) _audio->SetChannelVolume(_channel, _volume);
}

bool AudioVoice::IsPlaying() const {
  return _audio != nullptr && _channel >= 0 && _audio->FinishCount(_channel) == _finish_mark;
}

void AudioVoice::Play() {
  Stop();
  if (_audio == nullptr) return;
  int channel = _audio->StartChannel(*this, _music);
  if (channel < 0) return;
  _channel = channel;
  // Read after StartChannel(), which may itself raise the count while ending earlier music.
  _finish_mark = _audio->FinishCount(channel);
  _position = 0;
}

void AudioVoice::Stop() {
  if (_channel < 0 || _audio == nullptr) return Finished();
  // Halt only while the channel still plays this voice's sound; once it has
  // finished, another voice may own it.
  if (_audio->FinishCount(_channel) == _finish_mark) _audio->HaltChannel(_channel);
  Finished();
}

void AudioVoice::Finished() {
  _channel = -1;
  _position = 0;
}

}  // namespace engine
