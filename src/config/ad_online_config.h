#pragma once
// The first record of the online ad sheet.

#include "config/base_csv_data.h"

#include <cstdint>
#include <tuple>

namespace Tavrix::Config {

struct AdOnlineConfig : BaseCsvData {
  float Cooldown = 0;
  int32_t CountSpinRewardAd = 0;
  int32_t CountCoinRewardAd = 0;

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
