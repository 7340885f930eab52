/*
 * Plays a social SDK without any service: activations and app events are only recorded and logged.
 * Init keeps two callbacks and starts a routine that settles the result a frame later, so the
 * scheduler must run for it to complete.
 */
#include "analytics/desktop_social_sdk.h"

#include <utility>

#include "engine/base/log.h"

namespace Tavrix::Analytics {

void DesktopSocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onVisibility) {
  // Repeat calls are ignored along with their callbacks. After a failed start both flags are
  // false, so Init can run again.
  if (_initialized || _initializing) return;
  _initializing = true;
  _onInitComplete = std::move(onInitComplete);
  _onVisibility = std::move(onVisibility);
  _routines.Start(CompleteNextFrame(this));
}

engine::Routine DesktopSocialSdk::CompleteNextFrame(DesktopSocialSdk* self) {
  co_await engine::Wait::NextFrame();
  // Both flags settle before the callback, which may read IsInitialized.
  self->_initializing = false;
  self->_initialized = !self->_failInit;
  if (self->_onInitComplete) self->_onInitComplete();
}

void DesktopSocialSdk::ActivateApp() {
  ++_activations;
  engine::log::Info("Social: app activated");
}

void DesktopSocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                   const Parameters& parameters) {
  std::string text = name;
  if (valueToSum) text += " value=" + std::to_string(*valueToSum);
  for (const auto& [key, value] : parameters) text += " " + key + "=" + value;
  _events.push_back(text);
  engine::log::Info("Social: app event {0}", text);
}

void DesktopSocialSdk::ShowOverlay(bool open) {
  if (_onVisibility) _onVisibility(!open);
}

}  // namespace Tavrix::Analytics
