#pragma once
// One playing sound: a clip, a volume, a loop flag. The scene's audio source
// component wraps this; the sound manager pools them. A voice that outlives
// its audio system stays silent.

#include <memory>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioSystem;

class AudioVoice {
 public:
  // A music voice plays on the channel kept for music (one at a time: a
  // second music voice takes the channel over).
  explicit AudioVoice(AudioSystem& audio, bool music = false);
  ~AudioVoice();
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
  // 0..1; applies at once to a sound already playing.
  void SetVolume(float volume);
  float Volume() const { return _volume; }
  void SetLoop(bool loop) { _loop = loop; }
  bool Loop() const { return _loop; }

  // Starts the clip from the beginning (restarting it if it plays).
  void Play();
  void Stop();
  bool IsPlaying() const;
  // Seconds into the current play-through (headless: by the frame clock).
  double Position() const { return _position; }

 private:
  friend class AudioSystem;
  void Finished();

  AudioSystem* _audio;  // null once the system is gone
  bool _music;
  std::shared_ptr<const AudioClip> _clip;
  float _volume = 1;
  bool _loop = false;
  int _channel = -1;
  uint64_t _finish_mark = 0;  // the channel's finish count when this voice started
  double _position = 0;
};

}  // namespace engine
