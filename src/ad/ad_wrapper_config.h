#pragma once
// The ad service's identifiers of this app: the SDK key and the two ad
// units. Issued by the ad service and supplied with the build through the
// app configuration; never logged or shown.

#include <string>

namespace Tavrix::Ad::Wrapper {

struct AdConfig {
  std::string SdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
};

}  // namespace Tavrix::Ad::Wrapper
