#pragma once
// A sound held in memory as a mixer chunk, made from PCM samples (the game
// synthesises its sounds; no audio files are read).

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/pcm.h"
#include "engine/audio/score.h"

namespace engine {

class AudioSystem;

class AudioClip {
 public:
  // Converts `pcm` to the mixer's output format when it differs. With the
  // audio device closed the clip keeps its name and length but cannot sound.
  static std::shared_ptr<AudioClip> FromPcm(const AudioSystem& audio, std::string name, const Pcm16& pcm);
  // A clip synthesised while it plays (music): nothing is rendered until the
  // device pulls samples; one play-through is the score's loop.
  static std::shared_ptr<AudioClip> FromScore(std::string name, std::shared_ptr<const synth::Score> score,
                                              uint64_t seed);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return _name; }
  // Length in seconds of one play-through.
  double Length() const { return _length; }
  // The samples as the device plays them; null for a streamed clip or when
  // the device is closed.
  const IAudioDevice::Sound* Prepared() const { return _sound.get(); }
  bool IsStreamed() const { return _score != nullptr; }
  // A fresh stream of a streamed clip at `rate` (null for other clips).
  std::unique_ptr<synth::ScoreStream> OpenStream(int rate) const;

 private:
  AudioClip(std::string name, double length) : _name(std::move(name)), _length(length) {}
  std::string _name;
  double _length;
  std::unique_ptr<IAudioDevice::Sound> _sound;
  std::shared_ptr<const synth::Score> _score;
  uint64_t _seed = 0;
};

}  // namespace engine
