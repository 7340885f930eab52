#pragma once
// The one place that knows the game's analytics event names and parameter
// keys: callers pass plain values, each operation builds the parameters in
// a fixed order and reports the event; level and tutorial events ask the
// SDK to send at once. Nothing is stored or retried here, and nothing fails
// towards the caller.
//
// One instance, bound in the container by the app over its analytics SDK;
// managers take it from there.

#include <string>
#include <string_view>

#include "analytics/analytics_parameters.h"

namespace Tavrix::Analytics {

class IAnalyticsSdk;

class AnalyticsWrapper {
 public:
  // The SDK outlives the wrapper.
  explicit AnalyticsWrapper(IAnalyticsSdk& sdk) : _sdk(sdk) {}

  void LevelStart(int level);
  void LevelFinish(int level, int time, int gloabalSpinsCount, int mapSpinsCount);
  void LevelUpgrade(int level, int progress, int time, int gloabalSpinsCount, int mapSpinsCount);
  void VideoAdsAvailable(const std::string& adType, const std::string& placement, const std::string& result,
                         bool connection);
  void VideoAdsStarted(const std::string& adType, const std::string& placement, const std::string& result,
                       bool connection);
  void VideoAdsWatch(const std::string& adType, const std::string& placement, const std::string& result,
                     bool connection);
  // "show_reason" is always "new_player".
  void RateUs(int result);
  void Tutorial(const std::string& step);

  // The event name, a line break, then "key: value" and a line break per
  // parameter; for reading events while debugging (not used when reporting).
  static std::string DebugLogParams(std::string_view message, const AnalyticsParameters& parameters);

 private:
  void ReportEvent(std::string_view message, const AnalyticsParameters& parameters, bool urgently = false);
  static AnalyticsParameters AdParameters(const std::string& adType, const std::string& placement,
                                          const std::string& result, bool connection);

  IAnalyticsSdk& _sdk;
};

}  // namespace Tavrix::Analytics
