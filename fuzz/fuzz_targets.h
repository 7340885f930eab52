#pragma once
// The fuzz targets: one function per parser of outside bytes. Each program
// under fuzz/ calls one of them from libFuzzer's entry point (fuzz_main.cpp),
// and the test suite replays each target's corpus through the same function.
// A target aborts when a promise of the code under test is broken; every
// other input returns 0.

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The text of an online sheet: splitting, records and every sheet reader.
int Csv(const uint8_t* data, size_t size);
// A stored "SaveDatas" container (and, after a first NUL byte, a
// "LocalSaveDatas" one) loaded into the real managers through the
// composition root, a few frames played and saved again.
int Save(const uint8_t* data, size_t size);
// The body of a time service's answer.
int TimeAnswer(const uint8_t* data, size_t size);
// The text of a script file.
int Script(const uint8_t* data, size_t size);
// The text of a --config override file, merged over the shipped config and
// read by every part that takes values from it.
int ConfigOverride(const uint8_t* data, size_t size);

}  // namespace fuzz
