#pragma once
// The presenter without a screen: an ad "plays" for its duration of real time
// and then closes, watched to the end and not clicked unless told otherwise
// (tests and scripted runs set the two switches).

#include <memory>

#include "ad/ad_presenter.h"
#include "engine/time/routine.h"

namespace Tavrix::Ad::Wrapper {

class HeadlessAdPresenter final : public IAdPresenter {
 public:
  explicit HeadlessAdPresenter(engine::Scheduler& scheduler) : _routines(scheduler) {}

  void Present(const AdPresentation& presentation, std::function<void(const AdPresentationResult&)> onClosed) override;

  // Whether the next ads play to their end (false: the player closes them
  // at once) and whether the player clicks them.
  bool WatchToEnd = true;
  bool Click = false;

  // Ads being shown now.
  size_t Showing() const { return _routines.LiveCount(); }
  // Ads shown so far.
  int Presented() const { return _presented; }

 private:
  engine::RoutineOwner _routines;
  int _presented = 0;
};

}  // namespace Tavrix::Ad::Wrapper
