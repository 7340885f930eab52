#include "config/sheet_readers.h"

#include "config/parse_config.h"
#include "engine/base/log.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <cmath>
#include <span>
#include <type_traits>
#include <string>
#include <tuple>
#include <vector>

namespace Tavrix::Config {
namespace {

// The columns a row type binds, its base's "id" first.
template <typename Row>
std::vector<std::string_view> ColumnsOf() {
  std::vector<std::string_view> columns;
  const auto add = [&](const auto&... field) { (columns.push_back(field.column), ...); };
  std::apply(add, BaseCsvData::CsvFields());
  std::apply(add, Row::CsvFields());
  return columns;
}

// The records of a text meant for rows of type Row. A header holding none of
// Row's own columns (only "id", or none at all) is some other text (an error
// page, another sheet) rather than a sheet with columns missing; the line
// lists every column the sheet may have.
template <typename Row>
std::optional<std::vector<CsvRecord>> ReadRecords(std::string_view csvText, std::string_view sheet) {
  const std::vector<std::string_view> columns = ColumnsOf<Row>();
  // Checked before grouping, which would be wasted work on such a text.
  const std::span<const std::string_view> own = std::span(columns).subspan(1);
  if (!HeaderNamesAny(csvText, own)) {
    engine::log::Error("Online sheet {0} has none of the columns {1}", sheet, fmt::join(columns, ", "));
    return std::nullopt;
  }
  auto records = parseConfig(csvText, columns);
  if (!records) {
    engine::log::Error("Online sheet {0} is not readable as records", sheet);
    return std::nullopt;
  }
  return records;
}

// What breaks a rule of a sheet: a column and why, or nothing.
struct Broken {
  std::string_view column;
  std::string what;
};
using Rule = std::optional<Broken>;

template <typename Number>
Rule AtLeast(std::string_view column, Number value, Number low) {
  if constexpr (std::is_floating_point_v<Number>) {
    if (!std::isfinite(value)) return Broken{column, fmt::format("{} is not a finite number", value)};
  }
  if (value < low) return Broken{column, fmt::format("{} is below {}", value, low)};
  return std::nullopt;
}

template <typename E>
Rule Known(std::string_view column, E value) {
  if (value == E::None) return Broken{column, fmt::format("no {} is given", EnumTypeName(E{}))};
  return std::nullopt;
}

Rule Prices(std::string_view column, const std::optional<std::vector<int32_t>>& values, int32_t low) {
  if (!values) return std::nullopt;  // absent: the built-in values stay
  for (size_t k = 0; k < values->size(); ++k) {
    if ((*values)[k] < low) return Broken{column, fmt::format("value {} ({}) is below {}", k + 1, (*values)[k], low)};
  }
  return std::nullopt;
}

// The first rule a row breaks, in column order.
Rule Check(const UpgradeConfigData& row) { return Prices("Upgrade_prices", row.UpgradePrices, 1); }

Rule Check(const WheelFortuneOnlineData& row) {
  if (Rule broken = AtLeast<int32_t>("Count", row.Count, 0)) return broken;
  return AtLeast<float>("Weight", row.Weight, 0.0f);
}

Rule Check(const SlotOnlineData& row) {
  if (Rule broken = Known("Type_slot", row.TypeSlot)) return broken;
  // A combination is one, two or three of a symbol on the three reels.
  if (row.CountSlots < 1 || row.CountSlots > 3)
    return Broken{"Count_slots", fmt::format("{} is not from 1 to 3", row.CountSlots)};
  if (Rule broken = Known("Type_Prize", row.TypePrize)) return broken;
  return Prices("Reward", row.Rewards, 0);
}

Rule Check(const RateUsOnlineConfig& row) {
  if (Rule broken = AtLeast<int32_t>("Count_Building", row.CountBuilding, 0)) return broken;
  return AtLeast<float>("Cooldown", row.Cooldown, 0.0f);
}

Rule Check(const AdOnlineConfig& row) {
  if (row.Cooldown) {
    if (Rule broken = AtLeast<float>("Cooldown", *row.Cooldown, 0.0f)) return broken;
  }
  if (row.CountSpinRewardAd) {
    if (Rule broken = AtLeast<int32_t>("Reward_Spin_Count", *row.CountSpinRewardAd, 1)) return broken;
  }
  if (row.CountCoinRewardAd) return AtLeast<int32_t>("Coin_Spin_Count", *row.CountCoinRewardAd, 1);
  return std::nullopt;
}

// One row bound from `record` and checked against its sheet's rules. A value
// that fails to read breaks a rule too: it would otherwise count as 0 (the
// record number in "id" is used by no one, so it only logs).
template <typename Row>
Rule BindChecked(Row& row, const CsvRecord& record) {
  std::vector<std::string_view> unread;
  BindCsvFields(static_cast<BaseCsvData&>(row), record);
  BindCsvFields(row, record, &unread);
  if (!unread.empty()) return Broken{unread.front(), "the value cannot be read"};
  return Check(row);
}

void LogRefused(std::string_view sheet, size_t index, const BaseCsvData& row, const Broken& broken,
                std::string_view outcome) {
  engine::log::Error("Online sheet {0} record {1} (id {2}), column {3}: {4}; {5}", sheet, index + 1, row.Id,
                     broken.column, broken.what, outcome);
}

// How a sheet treats a row that breaks a rule.
enum class OnBroken {
  DropRow,    // the row is left out; the others apply (rows merge by kind)
  BlankRow,   // the row keeps its place with its values absent (rows apply by position)
  RefuseAll,  // the whole sheet is refused (one row, or rows that apply by position as a set)
};

template <typename Row>
std::optional<std::vector<Row>> ReadRows(std::string_view csvText, std::string_view sheet, OnBroken onBroken) {
  const auto records = ReadRecords<Row>(csvText, sheet);
  if (!records) return std::nullopt;
  std::vector<Row> rows;
  rows.reserve(records->size());
  for (size_t i = 0; i < records->size(); ++i) {
    Row row;
    const Rule broken = BindChecked(row, (*records)[i]);
    if (!broken) {
      rows.push_back(std::move(row));
      continue;
    }
    switch (onBroken) {
      case OnBroken::DropRow:
        LogRefused(sheet, i, row, *broken, "the record is refused");
        break;
      case OnBroken::BlankRow:
        LogRefused(sheet, i, row, *broken, "the record is refused, its values in force stay");
        rows.push_back(Row{});
        rows.back().Id = row.Id;
        break;
      case OnBroken::RefuseAll:
        LogRefused(sheet, i, row, *broken, "the sheet is refused, the values in force stay");
        return std::nullopt;
    }
  }
  return rows;
}

template <typename Row>
std::optional<Row> ReadFirstRow(std::string_view csvText, std::string_view sheet) {
  const auto records = ReadRecords<Row>(csvText, sheet);
  if (!records) return std::nullopt;
  if (records->empty()) {
    engine::log::Error("Online sheet {0} has no record", sheet);
    return std::nullopt;
  }
  Row row;
  if (const Rule broken = BindChecked(row, records->front())) {
    LogRefused(sheet, 0, row, *broken, "the sheet is refused, the values in force stay");
    return std::nullopt;
  }
  return row;
}

}  // namespace

std::optional<MapConfigData> ReadMapConfig(std::string_view csvText, std::string_view sheet) {
  auto rows = ReadRows<UpgradeConfigData>(csvText, sheet, OnBroken::BlankRow);
  if (!rows) return std::nullopt;
  return MapConfigData{std::move(*rows)};
}

std::optional<MapConfigData> ReadMapConfig(std::string_view csvText) { return ReadMapConfig(csvText, "Map"); }

std::optional<WheelFortuneOnlineConfig> ReadWheelFortuneConfig(std::string_view csvText) {
  auto rows = ReadRows<WheelFortuneOnlineData>(csvText, "WheelFortune", OnBroken::RefuseAll);
  if (!rows) return std::nullopt;
  // The draw needs a chance to land anywhere: a positive, finite sum (a sheet
  // without records is the wheel manager's to refuse, as too short).
  if (rows->empty()) return WheelFortuneOnlineConfig{std::move(*rows)};
  double sum = 0;
  for (const WheelFortuneOnlineData& row : *rows) sum += row.Weight;
  // In the draw's own precision: weights that overflow it add up to inf.
  const auto total = static_cast<float>(sum);
  if (!(total > 0) || !std::isfinite(total)) {
    engine::log::Error("Online sheet WheelFortune, column Weight: the weights add up to {}, not a positive finite "
                       "number; the sheet is refused, the values in force stay",
                       total);
    return std::nullopt;
  }
  return WheelFortuneOnlineConfig{std::move(*rows)};
}

std::optional<SlotOnlineConfig> ReadSlotConfig(std::string_view csvText) {
  auto rows = ReadRows<SlotOnlineData>(csvText, "Slots", OnBroken::DropRow);
  if (!rows) return std::nullopt;
  return SlotOnlineConfig{std::move(*rows)};
}

std::optional<RateUsOnlineConfig> ReadRateUsConfig(std::string_view csvText) {
  return ReadFirstRow<RateUsOnlineConfig>(csvText, "RateUs");
}

std::optional<AdOnlineConfig> ReadAdConfig(std::string_view csvText) {
  return ReadFirstRow<AdOnlineConfig>(csvText, "Ad");
}

}  // namespace Tavrix::Config
