/*
 * Holds two values bound from one sheet record, both 0 by default; its column list also decides
 * which columns ReadRecords keeps.
 */
#pragma once
// The first record of the online rate-us sheet.

#include "config/base_csv_data.h"

#include <cstdint>
#include <tuple>

namespace Tavrix::Config {

struct RateUsOnlineConfig : BaseCsvData {
  int32_t CountBuilding = 0;
  float Cooldown = 0;

  RateUsOnlineConfig() = default;
  // Binding is done in this body, after the = 0 initialisers have run; values set during the base
  // constructor would be overwritten by them.
  explicit RateUsOnlineConfig(const CsvRecord& record) : BaseCsvData(record) { BindCsvFields(*this, record); }

  static constexpr auto CsvFields() {
    return std::tuple{CsvField("CountBuilding", "Count_Building", &RateUsOnlineConfig::CountBuilding),
                      CsvField("Cooldown", "Cooldown", &RateUsOnlineConfig::Cooldown)};
  }

  bool operator==(const RateUsOnlineConfig&) const = default;
};

}  // namespace Tavrix::Config
