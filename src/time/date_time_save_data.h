#pragma once
// The trusted clock's save record: the anchors of the boot-clock sources,
// keyed by the bare type name of the source that owns each ("TimeSystemUnasleep").
// Absent (null) until the first online time has been saved.

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/record_fields.h"
#include "time/date_time_unasleep_data.h"

namespace Tavrix::TimeUtils {

struct DateTimeSaveData {
  std::optional<std::map<std::string, DateTimeUnasleepData>> GetDateTimeDatas;

  static constexpr auto Fields() {
    return std::tuple{engine::Field("GetDateTimeDatas", &DateTimeSaveData::GetDateTimeDatas)};
  }
};

}  // namespace Tavrix::TimeUtils
