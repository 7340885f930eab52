#pragma once
// The engine's shared random generator: one per thread (the game runs on
// one; the simulator plays one player per thread at a time), seeded once
// per run or player (the command line's --seed, else the system's entropy
// source).

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  using Generator = std::mt19937_64;

  // This thread's generator.
  static Generator& Shared();
  // Re-seeds this thread's generator; the app calls it once at start-up.
  static void Seed(uint64_t seed);
  // A seed from the system's entropy source.
  static uint64_t EntropySeed();
};

}  // namespace engine
