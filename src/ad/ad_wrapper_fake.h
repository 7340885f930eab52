#pragma once
// An ad wrapper without any SDK: it shows every ad at once, or none at all.
// One frame after construction it asks for privacy consent; the answer
// changes nothing. Its two flags are never set.

#include <string>

#include "ad/i_ad_wrapper.h"
#include "engine/routine.h"

namespace Tavrix::Ad::Wrapper {

class AdWrapperFake final : public IAdWrapper {
 public:
  // `isAdShow`: whether it offers ads at all. The scheduler outlives it.
  AdWrapperFake(bool isAdShow, engine::Scheduler& scheduler);
  AdWrapperFake(const AdWrapperFake&) = delete;
  AdWrapperFake& operator=(const AdWrapperFake&) = delete;

  bool IsReadyInterstitial() const override { return _isAdShow; }
  bool IsRewardedAdReady() const override { return _isAdShow; }
  bool IsCleckLastAd() const override { return _isCleckLastAd; }
  bool IsWatchReward() const override { return _isWatchReward; }

  Multicast<>& OnStartShowInterstitial() override { return _onStartShowInterstitial; }
  Multicast<bool>& OnShowInterstitial() override { return _onShowInterstitial; }
  Multicast<bool, const std::string&>& OnShowRewardedAd() override { return _onShowRewardedAd; }
  Multicast<>& OnRewardLoaded() override { return _onRewardLoaded; }
  Multicast<>& OnOpenGDPR() override { return _onOpenGDPR; }

  void TryShowInterstitial(const std::string& placement) override;
  void TryShowRewardedAd(const std::string& placement, PlacementCallback callbackSuccess = {},
                         PlacementCallback callbackFailure = {}) override;
  void ShowGDPR(bool /*success*/ = true) override {}

  nlohmann::ordered_json DumpState() const override;

 private:
  static engine::Routine OpenGDPRNextFrame(AdWrapperFake* self);

  bool _isAdShow;
  bool _isCleckLastAd = false;
  bool _isWatchReward = false;

  Multicast<> _onStartShowInterstitial;
  Multicast<bool> _onShowInterstitial;
  Multicast<bool, const std::string&> _onShowRewardedAd;
  Multicast<> _onRewardLoaded;
  Multicast<> _onOpenGDPR;

  // Declared last: stops the consent routine before the slots go.
  engine::RoutineOwner _routines;
};

}  // namespace Tavrix::Ad::Wrapper
