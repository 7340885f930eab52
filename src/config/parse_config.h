#pragma once
// Groups the lines of a sheet text into records keyed by its header line.

#include "config/csv_record.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Tavrix::Config {

// The most cell texts a sheet may put into its records. Real sheets hold a
// few thousand; the bound keeps the memory of any text small.
inline constexpr size_t kMaxSheetCells = size_t{1} << 16;

// Line 0 names the columns. A line whose first cell is non-empty starts a
// record holding every column's cell of that line (empty or missing ones
// included); each following line whose first cell is empty or missing adds
// its non-empty cells to the record's columns. Records come in sheet order.
//
// Nothing (and an error line) when the text is not a sheet: a header cell
// missing or repeated, data lines that hold values before the first line
// that starts a record, or more than kMaxSheetCells texts to keep.
std::optional<std::vector<CsvRecord>> parseConfig(std::string_view csvText);

// The same, keeping only the columns named in `columns` (others are not
// copied). The work grows with the text's size and the texts kept.
std::optional<std::vector<CsvRecord>> parseConfig(std::string_view csvText, std::span<const std::string_view> columns);

// Whether the header line of `csvText` names at least one of `columns`.
bool HeaderNamesAny(std::string_view csvText, std::span<const std::string_view> columns);

}  // namespace Tavrix::Config
