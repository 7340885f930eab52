#pragma once
// The game's view of the ad-mediation service: readiness of the two ad kinds
// (interstitial and rewarded video), show requests with a placement name,
// notifications back to the game, two flags about the last ad and the
// privacy-consent hand-over.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/signal.h"

namespace Tavrix::Ad::Wrapper {

// A callback that takes the placement of the ad it concerns.
using PlacementCallback = std::function<void(const std::string&)>;

class IAdWrapper {
 public:
  virtual ~IAdWrapper() = default;

  // An interstitial is loaded.
  virtual bool IsReadyInterstitial() const = 0;
  // A rewarded video is loaded.
  virtual bool IsRewardedAdReady() const = 0;
  // The player clicked the last ad shown.
  bool IsCleckLastAd() const { return _isCleckLastAd; }
  // The last rewarded video reached its reward.
  bool IsWatchReward() const { return _isWatchReward; }

  // Raised just before an interstitial is shown.
  engine::Signal<>& OnStartShowInterstitial() { return _onStartShowInterstitial; }
  // Raised when an interstitial has closed (true) or could not be displayed (false).
  engine::Signal<bool>& OnShowInterstitial() { return _onShowInterstitial; }
  // Raised when a rewarded video has closed (shown = reward earned) or could
  // not be displayed (false), with its placement.
  engine::Signal<bool, const std::string&>& OnShowRewardedAd() { return _onShowRewardedAd; }
  // Raised when a rewarded video finished loading.
  engine::Signal<>& OnRewardLoaded() { return _onRewardLoaded; }
  // Raised when the player must be asked for privacy consent before ads load.
  engine::Signal<>& OnOpenGDPR() { return _onOpenGDPR; }

  virtual void TryShowInterstitial(const std::string& placement) = 0;
  // Calls callbackSuccess when the video was watched to its reward and
  // callbackFailure otherwise; neither when no video is ready.
  virtual void TryShowRewardedAd(const std::string& placement, PlacementCallback callbackSuccess = {},
                                 PlacementCallback callbackFailure = {}) = 0;
  // Hands over the player's consent.
  virtual void ShowGDPR(bool success = true) = 0;
  // The consent question is settled: the service said it needs none, or the
  // player answered the one it asked (ShowGDPR).
  virtual bool IsConsentSettled() const = 0;

  // What the wrapper knows, for state dumps (never keys or unit ids).
  virtual nlohmann::ordered_json DumpState() const = 0;

 protected:
  // Flags and notifications every wrapper keeps the same way.
  bool _isCleckLastAd = false;
  bool _isWatchReward = false;
  engine::Signal<> _onStartShowInterstitial;
  engine::Signal<bool> _onShowInterstitial;
  engine::Signal<bool, const std::string&> _onShowRewardedAd;
  engine::Signal<> _onRewardLoaded;
  engine::Signal<> _onOpenGDPR;
};

}  // namespace Tavrix::Ad::Wrapper
