#pragma once
// The social service's SDK as the game uses it: initialisation with a
// completion and a visibility callback, the app-activation report and
// standard app events with standard parameters.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tavrix::Analytics {

class ISocialSdk {
 public:
  // Names of the SDK's standard app event and parameters.
  static constexpr const char* EVENT_APP_ACTIVATED = "app_activated";
  static constexpr const char* PARAM_CONTENT_ID = "content_id";
  static constexpr const char* PARAM_DESCRIPTION = "description";
  static constexpr const char* PARAM_SUCCESS = "success";

  using Parameters = std::vector<std::pair<std::string, std::string>>;

  virtual ~ISocialSdk() = default;

  virtual bool IsInitialized() const = 0;
  // `onInitComplete` runs once when initialisation has ended (successfully
  // or not: check IsInitialized); `onVisibility(shown)` whenever the SDK's
  // own interface hides (false) or shows again (true) the game.
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool shown)> onVisibility) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const Parameters& parameters) = 0;
};

}  // namespace Tavrix::Analytics
