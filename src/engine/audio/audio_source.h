#pragma once
// A sound on a scene node: the component the sound manager pools and clones
// from its template. It plays one clip at a volume, once or looping, through
// an AudioVoice. Disabling it (or its node) stops the sound; a disabled
// source does not start.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  // `music` puts the source on the channel kept for music.
  explicit AudioSource(AudioSystem& audio, bool music = false);
  ~AudioSource() override;

  void SetClip(std::shared_ptr<const AudioClip> clip) { _voice->SetClip(std::move(clip)); }
  const std::shared_ptr<const AudioClip>& Clip() const { return _voice->Clip(); }
  void SetVolume(float volume) { _voice->SetVolume(volume); }
  float Volume() const { return _voice->Volume(); }
  void SetLoop(bool loop) { _voice->SetLoop(loop); }
  bool Loop() const { return _voice->Loop(); }
  // Starts playing whenever the source is enabled.
  void SetPlayOnEnable(bool play) { _play_on_enable = play; }
  bool PlayOnEnable() const { return _play_on_enable; }
  bool IsMusic() const { return _music; }

  // From the start of the clip; a warning and no sound while disabled.
  void Play();
  void Stop() { _voice->Stop(); }
  bool IsPlaying() const { return _voice->IsPlaying(); }
  double Position() const { return _voice->Position(); }

  std::unique_ptr<Component> Clone() const override;

 protected:
  AudioSource(const AudioSource& other);
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioSystem& _audio;
  bool _music;
  bool _play_on_enable = false;
  std::unique_ptr<AudioVoice> _voice;
};

}  // namespace engine
