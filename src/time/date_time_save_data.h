#pragma once
// The trusted clock's stored anchors, keyed by the bare type name of the
// source that owns each one (in practice only "TimeSystemUnasleep").

#include <optional>
#include <string>
#include <tuple>

#include "core/save_data.h"
#include "engine/data/json_record.h"
#include "time/date_time_unasleep_data.h"

namespace Tavrix::TimeUtils {

class DateTimeSaveData : public BaseSaveData<DateTimeSaveData> {
 public:
  // Absent (null) until the first anchor is written; kept in insertion order.
  std::optional<engine::OrderedMap<std::string, DateTimeUnasleepData>> GetDateTimeDatas;

  static constexpr auto Fields() {
    return std::tuple{engine::Field("GetDateTimeDatas", &DateTimeSaveData::GetDateTimeDatas)};
  }
};

}  // namespace Tavrix::TimeUtils
