#pragma once
// Cuts the CSV text of a balance sheet into lines and cells, as spreadsheets
// write them: a quoted cell may hold commas, line breaks and doubled quotes
// (which read as one quote), and a CR before a line's LF is part of the line
// break.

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
  //      non-quote characters and "" pairs: that text, pairs kept (the text
  //      may hold line breaks when the line came from ForEachLine);
  //   3. otherwise the run of characters up to the next comma, CR or LF.
  // After a rule 2 or 3 cell, one comma directly after it is used up.
  static std::vector<std::string> SplitCsvLine(std::string_view line);

  // Calls visit(index, text, quoted) for every cell of `line`, by the rules
  // above, without copying: `text` still holds its "" pairs, and `quoted`
  // says rule 2 read it.
  template <typename Visit>
  static void ForEachCell(std::string_view line, Visit&& visit);

  // Calls visit(index, line) for every line of `text`: a line ends at an LF
  // outside a quoted cell, and a CR right before that LF is dropped. A text
  // ending with LF has a last, empty line.
  template <typename Visit>
  static void ForEachLine(std::string_view text, Visit&& visit);

  // The cell's text as the grid holds it: in a quoted cell each "" is one
  // quote; in a plain cell every "" is removed.
  static std::string UnquotedCell(std::string_view text, bool quoted);
  // Whether UnquotedCell(text, quoted) is empty, without making it.
  static bool UnquotesEmpty(std::string_view text, bool quoted);

  // The first line of ForEachLine (the header of a sheet).
  static std::string_view FirstLine(std::string_view text);

  // The lines of ForEachLine, each split into cells and unquoted.
  static CsvGrid SplitCsvGrid(std::string_view csvText);

  // Debug aid: logs the grid's size, then every line's cells (missing cells
  // shown as <none>), as information.
  static void DebugOutputGrid(const CsvGrid& grid);

 private:
  // The quote closing the one at `open`: the first later quote that is not
  // part of a "" pair, anywhere in `text`. When there is none, the first
  // quote of the last pair before the next LF closes instead (so a stray
  // quote never swallows the lines after it); npos when neither exists.
  static size_t FindClosingQuote(std::string_view text, size_t open);
  // Where the cell starting at `pos` ends, and whether rule 2 read it: the
  // cell is text[begin, end), scanning goes on at `next`.
  struct CellSpan {
    size_t begin;
    size_t end;
    size_t next;
    bool quoted;
  };
  static CellSpan ReadCell(std::string_view text, size_t pos);
  static bool EndsCell(char c) { return c == ',' || c == '\r' || c == '\n'; }
  // The LF ending the line that starts at `start` (cells are skipped whole,
  // so an LF inside a quoted cell is passed over), or npos.
  static size_t LineEnd(std::string_view text, size_t start);
  // text[start, lf) without a CR right before the LF.
  static std::string_view LineBefore(std::string_view text, size_t start, size_t lf) {
    return text.substr(start, lf - start - (lf > start && text[lf - 1] == '\r' ? 1 : 0));
  }
};

template <typename Visit>
void CSVReader::ForEachCell(std::string_view line, Visit&& visit) {
  size_t index = 0;
  size_t pos = 0;
  while (pos < line.size()) {
    const CellSpan cell = ReadCell(line, pos);
    visit(index++, line.substr(cell.begin, cell.end - cell.begin), cell.quoted);
    pos = cell.next;
  }
}

template <typename Visit>
void CSVReader::ForEachLine(std::string_view text, Visit&& visit) {
  size_t index = 0;
  size_t start = 0;
  while (true) {
    const size_t lf = LineEnd(text, start);
    if (lf == std::string_view::npos) {
      visit(index, text.substr(start));
      return;
    }
    visit(index++, LineBefore(text, start, lf));
    start = lf + 1;
  }
}

}  // namespace Tavrix::Config
