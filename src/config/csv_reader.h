#pragma once
// Cuts the CSV text of a balance sheet into cells.

#include "config/csv_grid.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrix::Config {

class CSVReader {
 public:
  // The cells of one line. At each position the first rule that applies
  // reads one cell:
  //   1. a comma, CR or LF: an empty cell (a comma is used up by it);
  //   2. a double quote with a closing quote after a non-empty text of
  //      non-quote characters and "" pairs: that text, pairs kept;
  //   3. otherwise the run of characters up to the next comma, CR or LF.
  // After a rule 2 or 3 cell, one comma directly after it is used up.
  static std::vector<std::string> SplitCsvLine(std::string_view line);

  // Lines at every LF (a CR before it stays on its line), each split into
  // cells; every "" in a cell is then removed.
  static CsvGrid SplitCsvGrid(std::string_view csvText);

  // Debug aid: logs the grid's size, then every line's cells (missing cells
  // shown as <none>), as information.
  static void DebugOutputGrid(const CsvGrid& grid);

 private:
  // SplitCsvLine with room for the cell count of the line before.
  static std::vector<std::string> SplitLine(std::string_view line, size_t expected_cells);
};

}  // namespace Tavrix::Config
