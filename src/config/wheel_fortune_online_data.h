#pragma once
// One position of the online wheel sheet: its coins and relative chance.

#include "config/base_csv_data.h"

#include <cstdint>
#include <tuple>

namespace Tavrix::Config {

struct WheelFortuneOnlineData : BaseCsvData {
  int32_t Count = 0;
  float Weight = 0;

  WheelFortuneOnlineData() = default;
  explicit WheelFortuneOnlineData(const CsvRecord& record) : BaseCsvData(record) { BindCsvFields(*this, record); }

  static constexpr auto CsvFields() {
    return std::tuple{CsvField("Count", "Count", &WheelFortuneOnlineData::Count),
                      CsvField("Weight", "Weight", &WheelFortuneOnlineData::Weight)};
  }

  bool operator==(const WheelFortuneOnlineData&) const = default;
};

}  // namespace Tavrix::Config
