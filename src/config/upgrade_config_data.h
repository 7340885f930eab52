#pragma once
// One building of an online map sheet: its upgrade prices in upgrade order.

#include "config/base_csv_data.h"

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

namespace Tavrix::Config {

struct UpgradeConfigData : BaseCsvData {
  // Absent when the record's own "Upgrade_prices" cell is empty.
  std::optional<std::vector<int32_t>> UpgradePrices;

  UpgradeConfigData() = default;
  explicit UpgradeConfigData(const CsvRecord& record) : BaseCsvData(record) { BindCsvFields(*this, record); }

  static constexpr auto CsvFields() {
    return std::tuple{CsvField("UpgradePrices", "Upgrade_prices", &UpgradeConfigData::UpgradePrices)};
  }

  bool operator==(const UpgradeConfigData&) const = default;
};

}  // namespace Tavrix::Config
