#pragma once
// The wheel of fortune's settings record: the prize table and the cooldown
// between two free spins. The designers' values are in assets/settings.json;
// the defaults below are the same table, so a settings file without the
// record still gives a working wheel.

#include <tuple>

#include "engine/data/record_fields.h"
#include "fortune/fortune_prizes.h"

namespace Tavrix::WheelFortune {

struct WheelFortuneConfig {
  WheelFortune::FortunePrizes FortunePrizes;
  // Seconds from a spin until the next free one.
  float TimeUpdate = 14400;

  static constexpr auto Fields() {
    return std::tuple{engine::Field("FortunePrizes", &WheelFortuneConfig::FortunePrizes),
                      engine::Field("TimeUpdate", &WheelFortuneConfig::TimeUpdate)};
  }
};

}  // namespace Tavrix::WheelFortune
