#pragma once
// The wheel of fortune's stored state: when the last free spin was taken.

#include <tuple>

#include "core/save_data.h"
#include "engine/time/date_time.h"

namespace Tavrix::WheelFortune {

class WheelFortuneSaveData : public BaseSaveData<WheelFortuneSaveData> {
 public:
  // Trusted clock, UTC; the minimum value makes the first spin free.
  engine::DateTime DayLastSpin = engine::DateTime::MinValue();

  static constexpr auto Fields() {
    return std::tuple{engine::Field("DayLastSpin", &WheelFortuneSaveData::DayLastSpin)};
  }
};

}  // namespace Tavrix::WheelFortune
