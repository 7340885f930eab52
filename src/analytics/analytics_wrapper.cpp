/*
 * Turns game events into a name plus an ordered list of keys and values and passes them to the
 * analytics SDK. The public operations build the list, the three video-ad ones through
 * AdParameters, and all of them go through ReportEvent, which hands the event over and, for urgent
 * ones, has the SDK send its buffer. DebugLogParams stands apart from that path and only formats
 * text.
 */
#include "analytics/analytics_wrapper.h"

#include <fmt/format.h>

#include "analytics/i_analytics_sdk.h"

namespace Tavrix::Analytics {

void AnalyticsWrapper::LevelStart(int level) { ReportEvent("level_start", {{"level_number", level}}, true); }

void AnalyticsWrapper::LevelFinish(int level, int time, int gloabalSpinsCount, int mapSpinsCount) {
  ReportEvent("level_finish",
              {{"level_number", level},
               {"time", time},
               {"global_spins_count", gloabalSpinsCount},
               {"map_spins_count", mapSpinsCount}},
              true);
}

void AnalyticsWrapper::LevelUpgrade(int level, int progress, int time, int gloabalSpinsCount, int mapSpinsCount) {
  ReportEvent("level_upgrade",
              {{"level_number", level},
               {"progress", progress},
               {"time", time},
               {"global_spins_count", gloabalSpinsCount},
               {"map_spins_count", mapSpinsCount}},
              true);
}

// Shared by the three video-ad events, so a key renamed or reordered here changes all of them
// alike.
AnalyticsParameters AnalyticsWrapper::AdParameters(const std::string& adType, const std::string& placement,
                                                   const std::string& result, bool connection) {
  return {{"ad_type", adType}, {"placement", placement}, {"result", result}, {"connection", connection}};
}

void AnalyticsWrapper::VideoAdsAvailable(const std::string& adType, const std::string& placement,
                                         const std::string& result, bool connection) {
  // Ad events leave `urgently` at false, so with a buffering SDK they wait for a full buffer or
  // the next urgent event.
  ReportEvent("video_ads_available", AdParameters(adType, placement, result, connection));
}

void AnalyticsWrapper::VideoAdsStarted(const std::string& adType, const std::string& placement,
                                       const std::string& result, bool connection) {
  ReportEvent("video_ads_started", AdParameters(adType, placement, result, connection));
}

void AnalyticsWrapper::VideoAdsWatch(const std::string& adType, const std::string& placement, const std::string& result,
                                     bool connection) {
  ReportEvent("video_ads_watch", AdParameters(adType, placement, result, connection));
}

void AnalyticsWrapper::RateUs(int result) {
  // The explicit std::string picks the text alternative: under the older std::variant conversion
  // rules a bare literal would become a bool.
  ReportEvent("rate_us", {{"show_reason", std::string("new_player")}, {"rate_result", result}});
}

void AnalyticsWrapper::Tutorial(const std::string& step) { ReportEvent("tutorial", {{"step_name", step}}, true); }

void AnalyticsWrapper::ReportEvent(std::string_view message, const AnalyticsParameters& parameters, bool urgently) {
  _sdk.ReportEvent(message, parameters);
  // Must follow the hand-over above, or the urgent event itself would stay behind in the buffer.
  // Sending also takes along ordinary events reported earlier.
  if (urgently) _sdk.SendEventsBuffer();
}

std::string AnalyticsWrapper::DebugLogParams(std::string_view message, const AnalyticsParameters& parameters) {
  std::string text = fmt::format("{}\n", message);
  // Named members, not a structured binding: clang 14 (the browser build's
  // compiler) cannot capture a binding in a lambda.
  for (const auto& parameter : parameters) {
    const std::string& key = parameter.first;
    const AnalyticsValue& value = parameter.second;
    std::visit(
        [&](const auto& v) {
          // `v` is a const reference, so its type has to be decayed before it can match bool. A
          // `connection` of true gives the line "connection: true".
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, bool>) {
            text += fmt::format("{}: {}\n", key, v ? "true" : "false");
          } else {
            text += fmt::format("{}: {}\n", key, v);
          }
        },
        value);
  }
  return text;
}

}  // namespace Tavrix::Analytics
