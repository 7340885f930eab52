/*
 * Plays out each show request inside the call itself: the notifications and the success callback
 * have all run by the time it returns. With ads switched off, both show calls return without
 * raising a signal or running a callback, the failure callback included.
 */
#include "ad/ad_wrapper_fake.h"

#include "engine/base/log.h"

namespace Tavrix::Ad::Wrapper {

AdWrapperFake::AdWrapperFake(bool isAdShow, engine::Scheduler& scheduler) : _isAdShow(isAdShow), _routines(scheduler) {
  // The one-frame wait lets the creator connect to the consent signal first; raised in the
  // constructor, it would find no listeners.
  _routines.Start(OpenGDPRNextFrame(this));
}

engine::Routine AdWrapperFake::OpenGDPRNextFrame(AdWrapperFake* self) {
  co_await engine::Wait::NextFrame();
  self->_onOpenGDPR.Invoke();
}

void AdWrapperFake::TryShowInterstitial(const std::string& placement) {
  if (!_isAdShow) return;
  _onStartShowInterstitial.Invoke();
  _onShowInterstitial.Invoke(true);
  engine::log::Info("AdWrapperFake: Interstitial Ad Show. Placement: {0}", placement);
}

void AdWrapperFake::TryShowRewardedAd(const std::string& placement, PlacementCallback callbackSuccess,
                                      PlacementCallback /*callbackFailure*/) {
  if (!_isAdShow) return;
  // Runs before the signal, so signal listeners already see what the callback changed.
  if (callbackSuccess) callbackSuccess(placement);
  _onShowRewardedAd.Invoke(true, placement);
  engine::log::Info("AdWrapperFake: Rewarded Ad Show. Placement: {0}", placement);
}

nlohmann::ordered_json AdWrapperFake::DumpState() const {
  return nlohmann::ordered_json{{"Wrapper", "AdWrapperFake"},
                                {"IsAdShow", _isAdShow},
                                {"IsReadyInterstitial", IsReadyInterstitial()},
                                {"IsRewardedAdReady", IsRewardedAdReady()}};
}

}  // namespace Tavrix::Ad::Wrapper
