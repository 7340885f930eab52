// libFuzzer's entry point for one target, chosen when the program is built
// (REELHAVEN_FUZZ_TARGET names a function of fuzz_targets.h).

#include "fuzz_targets.h"

// libFuzzer calls the symbol by name, so it stays external.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::REELHAVEN_FUZZ_TARGET(data, size); }
