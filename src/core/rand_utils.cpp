#include "core/rand_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "engine/base/log.h"
#include "engine/base/random.h"

namespace Tavrix {
namespace {

// Equality within float tolerance: relative 1e-6, absolute a few denormals.
bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8);
}

}  // namespace

int RandUtils::Range(int min, int max) {
  if (max < min) {
    engine::log::Error("RandUtils: min more max!!!");
    return min;
  }
  if (max == min) return min;
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(engine::Random::Shared());
}

float RandUtils::Range(float min, float max) {
  if (min > max) {
    engine::log::Error("RandUtils: min more max!!!");
    return min;
  }
  if (min == max) return min;
  // The upper bound is included.
  std::uniform_real_distribution<float> dist(min, std::nextafter(max, std::numeric_limits<float>::infinity()));
  return std::min(dist(engine::Random::Shared()), max);
}

bool RandUtils::RangeBoolValue() { return Range(0, 2) == 0; }

float RandUtils::SumValues(const std::vector<float>& values, int lastIndex) {
  float sum = 0;
  for (int i = 0; i <= lastIndex && i < static_cast<int>(values.size()); ++i) sum += values[i];
  return sum;
}

int RandUtils::WeightedIndex(int count, const std::vector<float>& weights) {
  float sum = 0;
  for (float w : weights) sum += w;
  if (Approximately(sum, 0)) return Range(0, count - 1);

  const float r = Range(0.0f, sum);
  int hi = static_cast<int>(weights.size()) - 1;
  int lo = 0;
  int mid = 0;
  // The bounds close in one step at a time; an exact hit on a cumulative
  // boundary returns the index found at that moment.
  while (lo < hi) {
    mid = (lo + hi) / 2;
    const float p = SumValues(weights, mid);
    if (r > p) {
      ++lo;
    } else if (r < p) {
      --hi;
    } else {
      return mid;
    }
  }
  if (lo != hi) return mid;
  if (r <= SumValues(weights, hi)) return hi;
  return hi + 1 < count ? hi + 1 : hi;
}

}  // namespace Tavrix
