#pragma once
// Interleaved signed 16-bit PCM in memory: what the synthesiser makes and an
// audio clip plays.

#include <cstdint>
#include <vector>

namespace engine {

struct Pcm16 {
  int rate = 44100;
  int channels = 2;
  std::vector<int16_t> samples;  // frames * channels values, interleaved

  size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0.0; }
};

}  // namespace engine
