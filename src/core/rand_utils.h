#pragma once
// Random ranges and the weighted choice, all drawn from the engine's shared
// generator.

#include <vector>

namespace Tavrix {

class RandUtils {
 public:
  // Integer from min inclusive to max exclusive; Range(n, n) is n.
  static int Range(int min, int max);
  // Float from min to max, both inclusive.
  static float Range(float min, float max);
  static bool RangeBoolValue();

  // Index of an entry of `values` chosen with the relative chances of
  // `arrayWeight` (same order).
  template <typename T>
  static int GetRandomIndexValueWithWeight(const std::vector<T>& values, const std::vector<float>& arrayWeight) {
    return WeightedIndex(static_cast<int>(values.size()), arrayWeight);
  }

  // values[0] + ... + values[lastIndex], stopping early at the end of the
  // list; 0 for a negative lastIndex.
  static float SumValues(const std::vector<float>& values, int lastIndex);

 private:
  static int WeightedIndex(int count, const std::vector<float>& weights);
};

}  // namespace Tavrix
