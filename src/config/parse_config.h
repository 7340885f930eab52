#pragma once
// Groups the lines of a sheet text into records keyed by its header line.

#include "config/csv_record.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Tavrix::Config {

// Line 0 names the columns. A line whose first cell is non-empty starts a
// record holding every column's cell of that line (empty or missing ones
// included); each following line whose first cell is empty or missing adds
// its non-empty cells to the record's columns. Records come in sheet order.
//
// Nothing (and an error line) when the text is not a sheet: a header cell
// missing or repeated, or data lines that hold values before the first line
// that starts a record.
std::optional<std::vector<CsvRecord>> parseConfig(std::string_view csvText);

}  // namespace Tavrix::Config
