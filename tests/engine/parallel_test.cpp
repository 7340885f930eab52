// Work spread over threads: every index once, whatever the worker count.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/base/parallel.h"

namespace engine {
namespace {

TEST(ParallelTest, ParallelForRunsEveryIndexOnce) {
  for (const size_t count : {0u, 1u, 7u, 500u}) {
    for (const size_t workers : {0u, 1u, 6u, 64u}) {
      std::vector<std::atomic<int>> runs(count);
      ParallelFor(count, workers, [&](size_t i) { ++runs[i]; });
      for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(runs[i].load(), 1) << count << " jobs on " << workers << " workers, index " << i;
    }
  }
}

}  // namespace
}  // namespace engine
