#pragma once
// How the desktop ad SDK behaves: its start-up delay, the consent-dialog
// state it reports, load times, ad lengths, and failures on demand for
// trying the retry and failure paths. A failure count N makes the first N
// loads (or displays) of that kind fail; a negative count makes every one
// fail.

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/data/record_fields.h"

namespace Tavrix::Ad::Wrapper {

struct DemoAdSdkSettings {
  double InitializeSeconds = 1.5;
  // "applies", "does_not_apply" or "unknown".
  std::string ConsentDialogState = "applies";
  double InterstitialLoadSeconds = 2;
  double RewardedLoadSeconds = 3;
  double InterstitialSeconds = 5;
  double RewardedSeconds = 15;
  int32_t InterstitialLoadFailures = 0;
  int32_t RewardedLoadFailures = 0;
  int32_t InterstitialDisplayFailures = 0;
  int32_t RewardedDisplayFailures = 0;

  static constexpr auto Fields() {
    using S = DemoAdSdkSettings;
    return std::tuple{engine::Field("InitializeSeconds", &S::InitializeSeconds),
                      engine::Field("ConsentDialogState", &S::ConsentDialogState),
                      engine::Field("InterstitialLoadSeconds", &S::InterstitialLoadSeconds),
                      engine::Field("RewardedLoadSeconds", &S::RewardedLoadSeconds),
                      engine::Field("InterstitialSeconds", &S::InterstitialSeconds),
                      engine::Field("RewardedSeconds", &S::RewardedSeconds),
                      engine::Field("InterstitialLoadFailures", &S::InterstitialLoadFailures),
                      engine::Field("RewardedLoadFailures", &S::RewardedLoadFailures),
                      engine::Field("InterstitialDisplayFailures", &S::InterstitialDisplayFailures),
                      engine::Field("RewardedDisplayFailures", &S::RewardedDisplayFailures)};
  }
};

}  // namespace Tavrix::Ad::Wrapper
