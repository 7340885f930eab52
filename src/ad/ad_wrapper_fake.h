#pragma once
// An ad wrapper without any SDK: it shows every ad at once, or none at all.
// One frame after construction it asks for privacy consent; the answer
// changes nothing. Its two flags are never set.

#include <string>

#include "ad/i_ad_wrapper.h"
#include "engine/time/routine.h"

namespace Tavrix::Ad::Wrapper {

class AdWrapperFake final : public IAdWrapper {
 public:
  // `isAdShow`: whether it offers ads at all. The scheduler outlives it.
  AdWrapperFake(bool isAdShow, engine::Scheduler& scheduler);
  AdWrapperFake(const AdWrapperFake&) = delete;
  AdWrapperFake& operator=(const AdWrapperFake&) = delete;

  bool IsReadyInterstitial() const override { return _isAdShow; }
  bool IsRewardedAdReady() const override { return _isAdShow; }
  void TryShowInterstitial(const std::string& placement) override;
  void TryShowRewardedAd(const std::string& placement, PlacementCallback callbackSuccess = {},
                         PlacementCallback callbackFailure = {}) override;
  // Loads nothing (every ad shows at once); settles the consent question it
  // asks on the first frame.
  void ShowGDPR(bool /*success*/ = true) override { _consentAnswered = true; }
  bool IsConsentSettled() const override { return _consentAnswered; }

  nlohmann::ordered_json DumpState() const override;

 private:
  static engine::Routine OpenGDPRNextFrame(AdWrapperFake* self);

  bool _isAdShow;
  bool _consentAnswered = false;

  // Stops the consent routine before the notification slots (in the base) go.
  engine::RoutineOwner _routines;
};

}  // namespace Tavrix::Ad::Wrapper
