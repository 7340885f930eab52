#pragma once
// The rate-us prompt's state, kept on the device: accepted, and the last
// dismissal on the trusted clock.

#include <tuple>

#include "core/save_data.h"
#include "engine/time/date_time.h"

namespace Tavrix::RateUs {

class RateUsSaveData : public BaseSaveData<RateUsSaveData> {
 public:
  // The player accepted and was sent to the store page.
  bool IsRateUsAccept = false;
  // Trusted clock of the last dismissal; the minimum value when never.
  engine::DateTime DateShow = engine::DateTime::MinValue();

  static constexpr auto Fields() {
    return std::tuple{engine::Field("IsRateUsAccept", &RateUsSaveData::IsRateUsAccept),
                      engine::Field("DateShow", &RateUsSaveData::DateShow)};
  }
};

}  // namespace Tavrix::RateUs
