#pragma once
// An anchor of the trusted clock: a trusted UTC time and the device's boot
// counter at that moment, so that the time can be extrapolated offline.

#include <tuple>

#include "engine/data/record_fields.h"
#include "engine/time/date_time.h"

namespace Tavrix::TimeUtils {

struct DateTimeUnasleepData {
  // UTC; the minimum value marks an anchor that was never set.
  engine::DateTime DateTime = engine::DateTime::MinValue();
  // Seconds since boot at the moment DateTime was valid.
  double Unasleep = 0;

  static constexpr auto Fields() {
    return std::tuple{engine::Field("DateTime", &DateTimeUnasleepData::DateTime),
                      engine::Field("Unasleep", &DateTimeUnasleepData::Unasleep)};
  }
  bool operator==(const DateTimeUnasleepData& other) const {
    return DateTime.IsIdenticalTo(other.DateTime) && Unasleep == other.Unasleep;
  }
};

}  // namespace Tavrix::TimeUtils
