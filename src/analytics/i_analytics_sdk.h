#pragma once
// The analytics service's SDK as the game uses it: a shared reporter that
// takes named events and buffers them, and a request to send the buffer now.

#include <string_view>

#include "analytics/analytics_parameters.h"

namespace Tavrix::Analytics {

class IAnalyticsSdk {
 public:
  virtual ~IAnalyticsSdk() = default;
  virtual void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
  virtual void SendEventsBuffer() = 0;
};

}  // namespace Tavrix::Analytics
