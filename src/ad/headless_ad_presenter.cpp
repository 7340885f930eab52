/*
 * Stands in for a screen with a timed wait: each ad gets its own routine, which reports the close
 * when its time is up.
 */
#include "ad/headless_ad_presenter.h"

#include <utility>

namespace Tavrix::Ad::Wrapper {
namespace {

engine::Routine PlayOut(double seconds, AdPresentationResult result,
                        std::function<void(const AdPresentationResult&)> onClosed) {
  co_await engine::Wait::SecondsUnscaled(seconds);
  if (onClosed) onClosed(result);
}

}  // namespace

void HeadlessAdPresenter::Present(const AdPresentation& presentation,
                                  std::function<void(const AdPresentationResult&)> onClosed) {
  ++_presented;
  // Closed early, an ad lasts one frame; watched, its whole duration.
  const double seconds = WatchToEnd ? presentation.DurationSeconds : 0.0;
  // Both switches are read here, so changing them while an ad plays affects only later ones.
  _routines.Start(PlayOut(seconds, AdPresentationResult{WatchToEnd, Click}, std::move(onClosed)));
}

}  // namespace Tavrix::Ad::Wrapper
