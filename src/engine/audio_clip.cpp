/*
 * Turns 16-bit PCM into a mixer chunk in the open device's own format, which is needed because the
 * mixer plays raw-loaded bytes as they stand. Matching samples are copied; others go through an
 * SDL audio stream. When audio is closed, the input is empty or a step fails, the caller still
 * gets a clip with its name and length, but with no chunk.
 */
#include "engine/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/audio_system.h"
#include "engine/log.h"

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
    if (stream == nullptr || SDL_AudioStreamPut(stream, pcm.samples.data(), in_bytes) != 0 ||
        SDL_AudioStreamFlush(stream) != 0) {
      log::Error("Audio: cannot convert clip '{}' to the mixer's format ({})", clip->_name, SDL_GetError());
      if (stream != nullptr) SDL_FreeAudioStream(stream);
      return clip;
    }
    // The flush has pushed out the tail that the converter holds back, so this count covers the
    // whole sound.
    int available = SDL_AudioStreamAvailable(stream);
    data.reset(new uint8_t[static_cast<size_t>(std::max(available, 1))]);
    int got = SDL_AudioStreamGet(stream, data.get(), available);
    SDL_FreeAudioStream(stream);
    if (got <= 0) return clip;
    length = static_cast<Uint32>(got);
  }
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(data.get(), length);
  if (chunk == nullptr) {
    log::Error("Audio: cannot make clip '{}' ({})", clip->_name, Mix_GetError());
    return clip;
  }
  // The chunk only points at these bytes, so the clip must own them for as long as it has the
  // chunk. Moving the pointer leaves their address unchanged.
  clip->_data = std::move(data);
  clip->_chunk = chunk;
  return clip;
}

AudioClip::~AudioClip() {
  // The destructor body runs before the members go, so the mixer drops the chunk while its bytes
  // still exist.
  if (_chunk != nullptr) Mix_FreeChunk(_chunk);
}

}  // namespace engine
