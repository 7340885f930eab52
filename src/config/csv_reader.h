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

  // Calls visit(index, text) for every cell of `line`, by the rules above,
  // without copying: `text` still holds its "" pairs.
  template <typename Visit>
  static void ForEachCell(std::string_view line, Visit&& visit);

  // The cell's text as the grid holds it: every "" removed.
  static std::string UnquotedCell(std::string_view text);
  // Whether UnquotedCell(text) is empty, without making it.
  static bool UnquotesEmpty(std::string_view text);

  // Lines at every LF (a CR before it stays on its line), each split into
  // cells; every "" in a cell is then removed.
  static CsvGrid SplitCsvGrid(std::string_view csvText);

  // Debug aid: logs the grid's size, then every line's cells (missing cells
  // shown as <none>), as information.
  static void DebugOutputGrid(const CsvGrid& grid);

 private:
  // SplitCsvLine with room for the cell count of the line before.
  static std::vector<std::string> SplitLine(std::string_view line, size_t expected_cells);
  static size_t FindClosingQuote(std::string_view line, size_t open);
};

template <typename Visit>
void CSVReader::ForEachCell(std::string_view line, Visit&& visit) {
  const auto ends_cell = [](char c) { return c == ',' || c == '\r' || c == '\n'; };
  size_t index = 0;
  size_t pos = 0;
  while (pos < line.size()) {
    if (ends_cell(line[pos])) {
      visit(index++, std::string_view());
      ++pos;
      continue;
    }
    size_t end = std::string_view::npos;
    if (line[pos] == '"') {
      const size_t close = FindClosingQuote(line, pos);
      if (close != std::string_view::npos && close > pos + 1) {
        visit(index++, line.substr(pos + 1, close - pos - 1));
        end = close + 1;
      }
    }
    if (end == std::string_view::npos) {
      end = pos;
      while (end < line.size() && !ends_cell(line[end])) ++end;
      visit(index++, line.substr(pos, end - pos));
    }
    pos = end;
    if (pos < line.size() && line[pos] == ',') ++pos;
  }
}

}  // namespace Tavrix::Config
