#pragma once
// Records of the rate-us prompt, the ads and the privacy consent.

namespace Tavrix::Events {

struct RateUsOpenEvent {};
struct RateUsDecisionEvent {};

struct ShowInterstitialAdEvent {};
struct StartShowInterstitialAdEvent {};
// An interstitial announced by StartShowInterstitialAdEvent could not be
// displayed: no ShowInterstitialAdEvent follows, so whoever paused for it
// resumes on this one.
struct InterstitialAdFailedEvent {};

struct ShowRewardedAdEvent {
  bool Success = false;
};

struct RewardLoadedEvent {};
struct OpenCoinRewardedAdPopUpEvent {};

struct OpenPrivacyAcceptEvent {};
struct PrivacyAcceptEvent {};

}  // namespace Tavrix::Events
