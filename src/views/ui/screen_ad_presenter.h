#pragma once
// The on-screen ad presenter: each ad is an AdCard (template "AdCard")
// under /overlay/ads, the top of the overlay order. Bound in the container
// before the managers are wired; the scene is attached once it exists (an ad
// asked for before that, or without the template, plays out headless).
// Headless runs close each card at its end on their own (AutoClose).

#include <memory>

#include "ad/ad_presenter.h"
#include "ad/headless_ad_presenter.h"

namespace engine {
class Scene;
class Scheduler;
}  // namespace engine

namespace Tavrix::UI {

class ScreenAdPresenter final : public Ad::Wrapper::IAdPresenter {
 public:
  ScreenAdPresenter(engine::Scheduler& scheduler, bool autoClose) : _fallback(scheduler), _autoClose(autoClose) {}

  void Attach(engine::Scene* scene) { _scene = scene; }
  void Present(const Ad::Wrapper::AdPresentation& presentation,
               std::function<void(const Ad::Wrapper::AdPresentationResult&)> onClosed) override;
  int Presented() const { return _presented; }

 private:
  Ad::Wrapper::HeadlessAdPresenter _fallback;
  engine::Scene* _scene = nullptr;
  bool _autoClose;
  int _presented = 0;
};

}  // namespace Tavrix::UI
