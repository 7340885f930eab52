// Every fuzz target's corpus replays in the suite: each input the fuzzers
// kept (and each seed) runs through the same target function, with the same
// checks, on the sanitizer build. A fault a fuzz run once found stays found.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_targets.h"

namespace {

namespace fs = std::filesystem;

struct Target {
  const char* corpus;  // folder under fuzz/corpus
  int (*run)(const uint8_t*, size_t);
  size_t atLeast;  // inputs the corpus must hold
};

class CorpusReplay : public testing::TestWithParam<Target> {};

TEST_P(CorpusReplay, EveryInputPassesItsTarget) {
  const Target& t = GetParam();
  const fs::path folder = fs::path(REELHAVEN_SOURCE_DIR) / "fuzz/corpus" / t.corpus;
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  ASSERT_GE(inputs.size(), t.atLeast) << folder;
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    std::ifstream in(input, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A broken promise aborts the program, naming the input above.
    EXPECT_EQ(t.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay,
                         testing::Values(Target{"csv", &fuzz::Csv, 100}, Target{"script", &fuzz::Script, 5},
                                         Target{"time_answer", &fuzz::TimeAnswer, 5},
                                         Target{"config_override", &fuzz::ConfigOverride, 5},
                                         Target{"save", &fuzz::Save, 5}),
                         [](const testing::TestParamInfo<Target>& param) { return param.param.corpus; });

}  // namespace
