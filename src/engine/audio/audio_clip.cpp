#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/base/log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromPcm(const AudioSystem& audio, std::string name, const Pcm16& pcm) {
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), pcm.Seconds()));
  if (!audio.IsOpen() || pcm.samples.empty() || pcm.channels <= 0 || pcm.rate <= 0) return clip;

  const int in_bytes = static_cast<int>(pcm.samples.size() * sizeof(int16_t));
  std::unique_ptr<uint8_t[]> data;
  Uint32 length = 0;
  if (pcm.rate == audio.SampleRate() && pcm.channels == audio.Channels() && audio.Format() == AUDIO_S16SYS) {
    data.reset(new uint8_t[static_cast<size_t>(in_bytes)]);
    std::memcpy(data.get(), pcm.samples.data(), static_cast<size_t>(in_bytes));
    length = static_cast<Uint32>(in_bytes);
  } else {
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.rate,
                                                 audio.Format(), static_cast<Uint8>(audio.Channels()), audio.SampleRate());
    // The resampler holds back a little of the end even when flushed: feed
    // silence after the clip and cut the result to the clip's length.
    const std::vector<int16_t> tail(static_cast<size_t>(4096 * pcm.channels), 0);
    if (stream == nullptr || SDL_AudioStreamPut(stream, pcm.samples.data(), in_bytes) != 0 ||
        SDL_AudioStreamPut(stream, tail.data(), static_cast<int>(tail.size() * sizeof(int16_t))) != 0 ||
        SDL_AudioStreamFlush(stream) != 0) {
      log::Error("Audio: cannot convert clip '{}' to the mixer's format ({})", clip->_name, SDL_GetError());
      if (stream != nullptr) SDL_FreeAudioStream(stream);
      return clip;
    }
    std::vector<uint8_t> converted;
    uint8_t block[16384];
    int got = 0;
    while ((got = SDL_AudioStreamGet(stream, block, sizeof block)) > 0) converted.insert(converted.end(), block, block + got);
    SDL_FreeAudioStream(stream);
    const size_t frame_bytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(audio.Format()) / 8 * audio.Channels());
    const size_t wanted = static_cast<size_t>(std::llround(pcm.Seconds() * audio.SampleRate())) * frame_bytes;
    converted.resize(std::min(converted.size(), wanted));
    if (converted.empty()) return clip;
    data.reset(new uint8_t[converted.size()]);
    std::memcpy(data.get(), converted.data(), converted.size());
    got = static_cast<int>(converted.size());
    length = static_cast<Uint32>(got);
  }
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(data.get(), length);
  if (chunk == nullptr) {
    log::Error("Audio: cannot make clip '{}' ({})", clip->_name, Mix_GetError());
    return clip;
  }
  clip->_data = std::move(data);
  clip->_chunk = chunk;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromScore(std::string name, std::shared_ptr<const synth::Score> score,
                                                uint64_t seed) {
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

AudioClip::~AudioClip() {
  if (_chunk != nullptr) Mix_FreeChunk(_chunk);
}

}  // namespace engine
