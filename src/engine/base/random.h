#pragma once
// The engine's shared random generator: one per process, seeded once per run
// (from the command line's --seed, else from the system's entropy source).

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  using Generator = std::mt19937_64;

  // The process-wide generator.
  static Generator& Shared();
  // Re-seeds the shared generator; the app calls it once at start-up.
  static void Seed(uint64_t seed);
  // A seed from the system's entropy source.
  static uint64_t EntropySeed();
};

}  // namespace engine
