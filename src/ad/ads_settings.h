#pragma once
// The "Ads" member of the app configuration (assets/config.json):
//
//   "Ads": {
//     "Wrapper": "demo",            // "demo": the SDK-backed wrapper over the
//                                   // platform's SDK, or the desktop demo SDK
//                                   // when the platform binds none;
//                                   // "fake": AdWrapperFake
//     "FakeShowsAds": true,         // whether AdWrapperFake offers ads
//     "SdkKey": "...", "InterstitialUnitId": "...", "RewardedUnitId": "...",
//     "Demo": { ... DemoAdSdkSettings ... }
//   }
//
// The app binds the record in the container; without a binding the ad
// manager uses the defaults below. The key and unit ids are never logged.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <tuple>

#include "ad/ad_wrapper_config.h"
#include "ad/demo_ad_sdk_settings.h"
#include "engine/data/record_fields.h"

namespace Tavrix::Ad {

struct AdsSettings {
  static constexpr std::string_view WRAPPER_DEMO = "demo";
  static constexpr std::string_view WRAPPER_FAKE = "fake";

  std::string Wrapper = std::string(WRAPPER_DEMO);
  bool FakeShowsAds = true;
  std::string SdkKey;
  std::string InterstitialUnitId;
  std::string RewardedUnitId;
  Wrapper::DemoAdSdkSettings Demo;

  static constexpr auto Fields() {
    using S = AdsSettings;
    return std::tuple{engine::Field("Wrapper", &S::Wrapper),
                      engine::Field("FakeShowsAds", &S::FakeShowsAds),
                      engine::Field("SdkKey", &S::SdkKey),
                      engine::Field("InterstitialUnitId", &S::InterstitialUnitId),
                      engine::Field("RewardedUnitId", &S::RewardedUnitId),
                      engine::Field("Demo", &S::Demo)};
  }

  Wrapper::AdConfig Keys() const { return Wrapper::AdConfig{SdkKey, InterstitialUnitId, RewardedUnitId}; }

  // Reads the "Ads" member of `config`. An absent member gives the defaults;
  // a malformed one is logged as an error (naming the member, never a value)
  // and gives the defaults; an unknown wrapper name is logged and read as
  // "demo". Never throws.
  static AdsSettings FromAppConfig(const nlohmann::ordered_json& config);
};

}  // namespace Tavrix::Ad
