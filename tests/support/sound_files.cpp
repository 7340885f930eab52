/*
 * Writes the same tone as an uncompressed WAV and as an Ogg Vorbis file. Both writers take their
 * samples from one generator, so the two files differ in format, not in sound. The WAV path
 * computes its header sizes up front and then appends the samples; the Ogg path pushes the samples
 * through the Vorbis encoder, whose packets are gathered into Ogg pages and written as the pages
 * fill.
 */
#include "support/sound_files.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace test_support {
namespace {

// A 440 Hz sine at amplitude 0.4, well below clipping. The length is truncated: 0.5 s at 22050
// gives 11025 samples.
std::vector<float> Tone(double seconds, int rate) {
  std::vector<float> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.4f * static_cast<float>(std::sin(i * 2 * M_PI * 440 / rate));
  return samples;
}

// Emits the low bytes first, as RIFF needs whatever the host's byte order: 22050 (0x5622) in two
// bytes goes out as 22 56.
void Put(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void WriteWavTone(const std::filesystem::path& file, double seconds, int rate) {
  const std::vector<float> tone = Tone(seconds, rate);
  const auto data = static_cast<uint32_t>(tone.size() * 2);
  std::ofstream out(file, std::ios::binary);
  out << "RIFF";
  // The RIFF size counts what follows this field: 36 bytes of headers plus the samples. For 11025
  // samples, data is 22050 and this is 22086.
  Put(out, 36 + data, 4);
  out << "WAVEfmt ";
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, static_cast<uint32_t>(rate), 4);
  Put(out, static_cast<uint32_t>(rate * 2), 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out << "data";
  Put(out, data, 4);
  // The cast to int16_t keeps the sign and the mask leaves its two's complement low half: -1
  // becomes 0xFFFF.
  for (const float s : tone) Put(out, static_cast<uint32_t>(static_cast<int16_t>(s * 32767)) & 0xFFFF, 2);
}

void WriteOggTone(const std::filesystem::path& file, double seconds, int rate) {
  const std::vector<float> tone = Tone(seconds, rate);
  vorbis_info info;
  vorbis_info_init(&info);
  vorbis_encode_init_vbr(&info, 1, rate, 0.4f);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  std::ofstream out(file, std::ios::binary);
  ogg_page page;
  const auto write_pages = [&](bool flush) {
    // Pageout gives a page once enough data has gathered; flush forces out whatever is left,
    // however short.
    while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
      out.write(reinterpret_cast<const char*>(page.header), page.header_len);
      out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
  };
  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  // Vorbis in Ogg needs the audio to begin on a fresh page, so the three headers are flushed
  // first.
  write_pages(true);
  const auto encode = [&](size_t from, size_t count) {
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
    for (size_t i = 0; i < count; ++i) buffer[0][i] = tone[from + i];
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        write_pages(false);
      }
    }
  };
  for (size_t at = 0; at < tone.size(); at += 1024) encode(at, std::min<size_t>(1024, tone.size() - at));
  // A count of zero tells the encoder that the input has ended; it then releases its last blocks,
  // which the final flush writes.
  encode(0, 0);  // end of stream
  write_pages(true);
  ogg_stream_clear(&stream);
  // The block goes before the dsp state it was made from, and the info they both rest on goes
  // last.
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
}

}  // namespace test_support
