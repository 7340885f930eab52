#pragma once
// Puts an ad in front of the player and says how it ended. The desktop ad
// SDK shows its ads through one; the headless presenter plays them out in
// game frames, an on-screen presenter draws them over the game.

#include <functional>
#include <string>

namespace Tavrix::Ad::Wrapper {

enum class AdKind { Interstitial = 0, Rewarded = 1 };

struct AdPresentation {
  AdKind Kind = AdKind::Interstitial;
  std::string Placement;
  // How long the ad plays to its end, seconds of real time.
  double DurationSeconds = 0;
};

struct AdPresentationResult {
  // The ad played to its end (a rewarded video earned its reward).
  bool Completed = false;
  bool Clicked = false;
};

class IAdPresenter {
 public:
  virtual ~IAdPresenter() = default;
  // Shows the ad; `onClosed` is called once, on a later frame, when it has
  // closed. A presenter shows one ad at a time.
  virtual void Present(const AdPresentation& presentation,
                       std::function<void(const AdPresentationResult&)> onClosed) = 0;
};

}  // namespace Tavrix::Ad::Wrapper
