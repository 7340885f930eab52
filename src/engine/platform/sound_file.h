#pragma once
// Reads a sound file (WAV, or Ogg Vorbis where the build has the decoder)
// into interleaved 16-bit stereo PCM at a given rate, for sounds that a
// designer drops into assets/sounds/ in place of a synthesised one.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/pcm.h"

namespace engine {

// Files larger than this are refused unread (a minute of CD-quality WAV is
// about 10 MB; sound effects are far smaller).
inline constexpr std::uintmax_t MAX_SOUND_FILE_BYTES = 32u << 20;

struct DecodedSound {
  std::optional<Pcm16> pcm;
  std::string error;  // why there is no pcm
};

DecodedSound DecodeSoundFile(const std::filesystem::path& path, int rate);

}  // namespace engine
