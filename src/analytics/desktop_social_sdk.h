#pragma once
// The desktop social SDK: initialises on the next frame, writes the
// activation and its app events to the log, and lets a test or a scripted
// run play its overlay (ShowOverlay), which hides and shows the game.

#include <functional>
#include <string>
#include <vector>

#include "analytics/i_social_sdk.h"
#include "engine/time/routine.h"

namespace Tavrix::Analytics {

class DesktopSocialSdk final : public ISocialSdk {
 public:
  // `failInit`: initialisation ends without the SDK being initialised.
  explicit DesktopSocialSdk(engine::Scheduler& scheduler, bool failInit = false)
      : _failInit(failInit), _routines(scheduler) {}
  DesktopSocialSdk(const DesktopSocialSdk&) = delete;
  DesktopSocialSdk& operator=(const DesktopSocialSdk&) = delete;

  bool IsInitialized() const override { return _initialized; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onVisibility) override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const Parameters& parameters) override;

  // The SDK's interface opens over the game (true) or closes (false).
  void ShowOverlay(bool open);

  int Activations() const { return _activations; }
  // Every app event logged, as "name k=v k=v".
  const std::vector<std::string>& Events() const { return _events; }

 private:
  static engine::Routine CompleteNextFrame(DesktopSocialSdk* self);

  bool _failInit;
  bool _initialized = false;
  bool _initializing = false;
  int _activations = 0;
  std::function<void()> _onInitComplete;
  std::function<void(bool)> _onVisibility;
  std::vector<std::string> _events;
  engine::RoutineOwner _routines;
};

}  // namespace Tavrix::Analytics
