#include "config/parse_config.h"

#include "config/csv_reader.h"
#include "engine/base/log.h"

#include <set>
#include <string>

namespace Tavrix::Config {

std::optional<std::vector<CsvRecord>> parseConfig(std::string_view csvText) {
  const CsvGrid grid = CSVReader::SplitCsvGrid(csvText);
  const size_t width = grid.Width();

  std::vector<std::string> names;
  names.reserve(width);
  std::set<std::string_view> seen;
  for (size_t c = 0; c < width; ++c) {
    const auto name = grid.Cell(c, 0);
    if (!name) {
      engine::log::Error("Config sheet unreadable: header has no name for column {0} of {1}", c + 1, width);
      return std::nullopt;
    }
    if (!seen.insert(*name).second) {
      engine::log::Error("Config sheet unreadable: header repeats column '{0}'", *name);
      return std::nullopt;
    }
    names.emplace_back(*name);
  }

  std::vector<CsvRecord> records;
  // A line before the first record whose cells are all empty; values on it
  // or any record after it mean the sheet is not laid out as records.
  size_t blank_lead = 0;
  for (size_t r = 1; r < grid.Height(); ++r) {
    const auto first = grid.Cell(0, r);
    const bool starts = first && !first->empty();
    if (records.empty() && (!starts || blank_lead != 0)) {
      bool has_values = starts;
      for (size_t c = 0; c < width && !has_values; ++c) {
        const auto cell = grid.Cell(c, r);
        has_values = cell && !cell->empty();
      }
      if (!has_values) {
        if (blank_lead == 0) blank_lead = r;
        continue;
      }
      engine::log::Error("Config sheet unreadable: line {0} has an empty first cell before any record",
                         (blank_lead != 0 ? blank_lead : r) + 1);
      return std::nullopt;
    }
    if (starts) {
      CsvRecord& record = records.emplace_back();
      for (size_t c = 0; c < width; ++c) {
        const auto cell = grid.Cell(c, r);
        record[names[c]].push_back(cell ? CsvCell(std::string(*cell)) : CsvCell());
      }
      continue;
    }
    for (size_t c = 0; c < width; ++c) {
      const auto cell = grid.Cell(c, r);
      if (cell && !cell->empty()) records.back()[names[c]].emplace_back(std::string(*cell));
    }
  }
  return records;
}

}  // namespace Tavrix::Config
