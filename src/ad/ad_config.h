#pragma once
// The ad manager's settings record: energy and coins paid per rewarded ad and
// the interstitial cooldown. One shared instance, bound from the settings
// asset and overwritten at run time by the online "Ad" sheet; read at the
// moment of use.

#include <cstdint>
#include <tuple>

#include "engine/data/record_fields.h"

namespace Tavrix::Ad {

struct AdConfig {
  // Energy granted by the spin reward ad.
  int32_t CountSpinRewardAd = 5;
  // Coins granted by the coin reward ad.
  int32_t CountCoinRewardAd = 10000;
  // Seconds of game time between interstitials (and after start-up and
  // after every rewarded ad).
  float Cooldown = 45;

  static constexpr auto Fields() {
    return std::tuple{engine::Field("CountSpinRewardAd", &AdConfig::CountSpinRewardAd),
                      engine::Field("CountCoinRewardAd", &AdConfig::CountCoinRewardAd),
                      engine::Field("Cooldown", &AdConfig::Cooldown)};
  }
};

}  // namespace Tavrix::Ad
