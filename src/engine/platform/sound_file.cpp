/*
 * Turns a .wav or .ogg file into 16-bit stereo samples at the rate the caller asks for.
 * DecodeSoundFile checks the file's kind and size, then picks a decoder by extension; both
 * decoders hand their raw samples to Convert, which makes the result. A failure comes back as an
 * empty sound with a text saying why, a success with an empty text. No state is kept between
 * calls.
 */
#include "engine/platform/sound_file.h"

#include <SDL.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#if __has_include(<vorbis/vorbisfile.h>)
#include <vorbis/vorbisfile.h>
// Without the Vorbis header the build still works: .wav files decode, and .ogg files get an error
// text.
#define REELHAVEN_HAS_VORBIS 1
#endif

namespace engine {
namespace {

// Converts `bytes` of `format` samples to 16-bit stereo at `rate`, the whole
// buffer at once (so no samples stay behind in a resampler).
DecodedSound Convert(const uint8_t* bytes, size_t size, SDL_AudioFormat format, int channels, int from_rate, int rate) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), from_rate, AUDIO_S16SYS, 2, rate) < 0)
    return {std::nullopt, fmt::format("cannot convert its samples: {0}", SDL_GetError())};
  // SDL converts in place, so the buffer needs room for the largest stage, not just the input. For
  // example, 1000 bytes of 8-bit mono at half the target rate grow to about 8000.
  std::vector<uint8_t> buffer(size * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::copy(bytes, bytes + size, buffer.begin());
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(size);
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0)
    return {std::nullopt, fmt::format("cannot convert its samples: {0}", SDL_GetError())};
  // When the format, channels and rate already match, no conversion runs and len_cvt is not filled
  // in, so the input size counts.
  const size_t converted = cvt.needed != 0 ? static_cast<size_t>(cvt.len_cvt) : size;
  Pcm16 pcm;
  pcm.rate = rate;
  pcm.channels = 2;
  // Counts samples of both channels: 400 bytes give 200 samples, or 100 stereo frames. The
  // division drops an odd last byte.
  pcm.samples.resize(converted / sizeof(int16_t));
  std::memcpy(pcm.samples.data(), buffer.data(), pcm.samples.size() * sizeof(int16_t));
  if (pcm.samples.empty()) return {std::nullopt, "it holds no samples"};
  return {std::move(pcm), {}};
}

DecodedSound DecodeWav(const std::filesystem::path& path, int rate) {
  SDL_AudioSpec format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &format, &buffer, &length) == nullptr)
    return {std::nullopt, fmt::format("not a readable WAV file: {0}", SDL_GetError())};
  DecodedSound decoded = Convert(buffer, length, format.format, format.channels, format.freq, rate);
  // Convert works on its own copy, so SDL's buffer can be freed here, whether or not converting
  // succeeded.
  SDL_FreeWAV(buffer);
  return decoded;
}

DecodedSound DecodeOgg(const std::filesystem::path& path, int rate) {
#ifdef REELHAVEN_HAS_VORBIS
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return {std::nullopt, "not a readable Ogg Vorbis file"};
  const vorbis_info* info = ov_info(&file, -1);
  if (info == nullptr || info->channels < 1 || info->channels > 8 || info->rate <= 0) {
    ov_clear(&file);
    return {std::nullopt, "its Ogg Vorbis stream has no usable channels or rate"};
  }
  // Copied out because `info` points into `file`, which ov_clear releases before Convert runs.
  const int channels = info->channels;
  const int from_rate = static_cast<int>(info->rate);
  std::vector<uint8_t> bytes;
  char chunk[16384];
  int section = 0;
  bool failed = false;
  while (true) {
    // Asks for signed 16-bit samples in the machine's byte order, matching the AUDIO_S16SYS passed
    // to Convert. One call may fill only part of `chunk`, so just `got` bytes are appended; 0
    // means the end and a negative value an error.
    const long got = ov_read(&file, chunk, sizeof(chunk), SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) {
      failed = true;
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
    // Decoded samples are bounded too: a tiny file could claim hours.
    if (bytes.size() > MAX_SOUND_FILE_BYTES * 8) {
      failed = true;
      break;
    }
  }
  ov_clear(&file);
  if (failed) return {std::nullopt, "its Ogg Vorbis stream is damaged or too long"};
  return Convert(bytes.data(), bytes.size(), AUDIO_S16SYS, channels, from_rate, rate);
#else
  (void)path;
  (void)rate;
  return {std::nullopt, "this build cannot read Ogg Vorbis files"};
#endif
}

}  // namespace

DecodedSound DecodeSoundFile(const std::filesystem::path& path, int rate) {
  std::error_code error;
  // With `error` passed, a missing path gives false instead of throwing.
  if (!std::filesystem::is_regular_file(path, error)) return {std::nullopt, "not a regular file"};
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return {std::nullopt, error.message()};
  if (size > MAX_SOUND_FILE_BYTES)
    return {std::nullopt, fmt::format("{0} bytes, more than the {1} a sound may have", size, MAX_SOUND_FILE_BYTES)};
  std::string extension = path.extension().string();
  // Lower-cased so that "SPLASH.WAV" matches too; the unsigned char keeps bytes above 127 from
  // reaching tolower as negative values, which is undefined.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".wav") return DecodeWav(path, rate);
  if (extension == ".ogg") return DecodeOgg(path, rate);
  return {std::nullopt, "not a .wav or .ogg file"};
}

}  // namespace engine
