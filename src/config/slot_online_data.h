#pragma once
// One winning combination of the online slot sheet: the symbol, how many of it
// a spin must show, what it pays and the amount per map (first map first).

#include "config/base_csv_data.h"
#include "core/type_prize.h"
#include "core/type_slot.h"

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

namespace Tavrix::Config {

struct SlotOnlineData : BaseCsvData {
  ::Tavrix::TypeSlot TypeSlot = ::Tavrix::TypeSlot::None;
  int32_t CountSlots = 0;
  ::Tavrix::TypePrize TypePrize = ::Tavrix::TypePrize::None;
  // Absent when the record's own "Reward" cell is empty.
  std::optional<std::vector<int32_t>> Rewards;

  SlotOnlineData() = default;
  explicit SlotOnlineData(const CsvRecord& record) : BaseCsvData(record) { BindCsvFields(*this, record); }

  static constexpr auto CsvFields() {
    return std::tuple{CsvField("TypeSlot", "Type_slot", &SlotOnlineData::TypeSlot),
                      CsvField("CountSlots", "Count_slots", &SlotOnlineData::CountSlots),
                      CsvField("TypePrize", "Type_Prize", &SlotOnlineData::TypePrize),
                      CsvField("Rewards", "Reward", &SlotOnlineData::Rewards)};
  }

  bool operator==(const SlotOnlineData&) const = default;
};

}  // namespace Tavrix::Config
