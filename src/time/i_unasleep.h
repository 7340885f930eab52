#pragma once
// A time source that knows the device's time since boot and extrapolates a
// stored anchor with it.

#include "time/date_time_unasleep_data.h"

namespace Tavrix::TimeUtils {

class IUnasleep {
 public:
  virtual ~IUnasleep() = default;
  // Seconds since the device booted (deep sleep included), or <= 0 when unknown.
  virtual double GetTimeUnasleep() = 0;
  // Hands the source its stored anchor.
  virtual void SetDateTimeUnasleepData(const DateTimeUnasleepData& data) = 0;
};

}  // namespace Tavrix::TimeUtils
