#pragma once
// The wheel's positions in wheel order: the coins each pays and its relative
// chance. Both lists have the same length, at least eight (the online sheet
// overwrites the first eight).

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/data/record_fields.h"

namespace Tavrix::WheelFortune {

struct FortunePrizes {
  std::vector<int32_t> CountCoins{5000, 20000, 7500, 50000, 10000, 30000, 15000, 100000};
  std::vector<float> Weights{28, 9, 22, 3, 18, 6, 13, 1};

  static constexpr auto Fields() {
    return std::tuple{engine::Field("CountCoins", &FortunePrizes::CountCoins),
                      engine::Field("Weights", &FortunePrizes::Weights)};
  }
};

}  // namespace Tavrix::WheelFortune
