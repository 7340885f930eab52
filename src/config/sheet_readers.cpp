#include "config/sheet_readers.h"

#include "config/parse_config.h"
#include "engine/base/log.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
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
// Row's columns is some other text (an error page, another sheet) rather than
// a sheet with columns missing.
template <typename Row>
std::optional<std::vector<CsvRecord>> ReadRecords(std::string_view csvText, std::string_view sheet) {
  const std::vector<std::string_view> columns = ColumnsOf<Row>();
  // Checked before grouping: a header holding none of Row's columns is some
  // other text (an error page, another sheet) rather than a sheet with
  // columns missing, and grouping it would be wasted work.
  if (!HeaderNamesAny(csvText, columns)) {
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

template <typename Row>
std::optional<std::vector<Row>> ReadRows(std::string_view csvText, std::string_view sheet) {
  const auto records = ReadRecords<Row>(csvText, sheet);
  if (!records) return std::nullopt;
  std::vector<Row> rows;
  rows.reserve(records->size());
  for (const CsvRecord& record : *records) rows.emplace_back(record);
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
  return Row(records->front());
}

}  // namespace

std::optional<MapConfigData> ReadMapConfig(std::string_view csvText) {
  auto rows = ReadRows<UpgradeConfigData>(csvText, "Map");
  if (!rows) return std::nullopt;
  return MapConfigData{std::move(*rows)};
}

std::optional<WheelFortuneOnlineConfig> ReadWheelFortuneConfig(std::string_view csvText) {
  auto rows = ReadRows<WheelFortuneOnlineData>(csvText, "WheelFortune");
  if (!rows) return std::nullopt;
  return WheelFortuneOnlineConfig{std::move(*rows)};
}

std::optional<SlotOnlineConfig> ReadSlotConfig(std::string_view csvText) {
  auto rows = ReadRows<SlotOnlineData>(csvText, "Slots");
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
