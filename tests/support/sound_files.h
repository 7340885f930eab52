#pragma once
// Sound files for tests of the sounds a designer drops into assets/sounds/:
// a mono 16-bit WAV and an Ogg Vorbis file holding a tone.

#include <filesystem>

namespace test_support {

void WriteWavTone(const std::filesystem::path& file, double seconds, int rate = 22050);
void WriteOggTone(const std::filesystem::path& file, double seconds, int rate = 22050);

}  // namespace test_support
