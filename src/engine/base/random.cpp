/*
 * Gives each thread its own generator, seeded from system entropy on first use, so Seed affects
 * the calling thread alone.
 */
#include "engine/base/random.h"

namespace engine {

Random::Generator& Random::Shared() {
  thread_local Generator generator(EntropySeed());
  return generator;
}

void Random::Seed(uint64_t seed) { Shared().seed(seed); }

uint64_t Random::EntropySeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace engine
