#pragma once
// The first record of the online ad sheet. A value the sheet does not give
// (a missing column, an empty cell) stays empty: the value in force is kept.

#include "config/base_csv_data.h"

#include <cstdint>
#include <optional>
#include <tuple>

namespace Tavrix::Config {

struct AdOnlineConfig : BaseCsvData {
  std::optional<float> Cooldown;
  std::optional<int32_t> CountSpinRewardAd;
  std::optional<int32_t> CountCoinRewardAd;

  AdOnlineConfig() = default;
  explicit AdOnlineConfig(const CsvRecord& record) : BaseCsvData(record) { BindCsvFields(*this, record); }

  static constexpr auto CsvFields() {
    return std::tuple{CsvField("Cooldown", "Cooldown", &AdOnlineConfig::Cooldown),
                      CsvField("CountSpinRewardAd", "Reward_Spin_Count", &AdOnlineConfig::CountSpinRewardAd),
                      CsvField("CountCoinRewardAd", "Coin_Spin_Count", &AdOnlineConfig::CountCoinRewardAd)};
  }

  bool operator==(const AdOnlineConfig&) const = default;
};

}  // namespace Tavrix::Config
