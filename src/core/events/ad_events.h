#pragma once
// Records of the rate-us prompt, the ads and the privacy consent.

namespace Tavrix::Events {

struct RateUsOpenEvent {};
struct RateUsDecisionEvent {};

struct ShowInterstitialAdEvent {};
struct StartShowInterstitialAdEvent {};

struct ShowRewardedAdEvent {
  bool Success = false;
};

struct RewardLoadedEvent {};
struct OpenCoinRewardedAdPopUpEvent {};

struct OpenPrivacyAcceptEvent {};
struct PrivacyAcceptEvent {};

}  // namespace Tavrix::Events
