#pragma once
// Base of every row record of the online sheets: the record number in "id".

#include "config/csv_binding.h"
#include "config/csv_field.h"
#include "config/csv_record.h"

#include <cstdint>
#include <tuple>

namespace Tavrix::Config {

struct BaseCsvData {
  int32_t Id = 0;

  BaseCsvData() = default;
  explicit BaseCsvData(const CsvRecord& record) { BindCsvFields(*this, record); }

  static constexpr auto CsvFields() { return std::tuple{CsvField("Id", "id", &BaseCsvData::Id)}; }

  bool operator==(const BaseCsvData&) const = default;
};

}  // namespace Tavrix::Config
