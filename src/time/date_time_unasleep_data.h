#pragma once
// An anchor of the trusted clock: a time known to be right, and the device's
// seconds-since-boot counter at that moment. Stored in DateTimeSaveData.

#include <tuple>

#include "engine/date_time.h"
#include "engine/record_fields.h"

namespace Tavrix::TimeUtils {

struct DateTimeUnasleepData {
  // UTC; the minimum value marks an anchor that was never set.
  engine::DateTime DateTime = engine::DateTime::MinValue();
  // Seconds since boot when DateTime was valid.
  double Unasleep = 0;

  static constexpr auto Fields() {
    return std::tuple{engine::Field("DateTime", &DateTimeUnasleepData::DateTime),
                      engine::Field("Unasleep", &DateTimeUnasleepData::Unasleep)};
  }
};

}  // namespace Tavrix::TimeUtils
