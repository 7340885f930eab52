/*
 * Builds clips in one of two forms: PCM prepared for an open device at once, or a shared score
 * that OpenStream turns into a new stream on each call.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/audio_system.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromPcm(const AudioSystem& audio, std::string name, const Pcm16& pcm) {
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), pcm.Seconds()));
  if (audio.IsOpen()) clip->_sound = audio.Device().Prepare(pcm, clip->_name);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromScore(std::string name, std::shared_ptr<const synth::Score> score,
                                                uint64_t seed) {
  // A null score gives length 0 and a clip that is not streamed, so OpenStream returns null.
  const double length = score ? score->loop_seconds : 0.0;
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), length));
  clip->_score = std::move(score);
  clip->_seed = seed;
  return clip;
}

std::unique_ptr<synth::ScoreStream> AudioClip::OpenStream(int rate) const {
  if (!_score) return nullptr;
  return std::make_unique<synth::ScoreStream>(_score, rate, _seed);
}

AudioClip::~AudioClip() = default;

}  // namespace engine
