/*
 * Cuts sheet text in one left-to-right scan over views of the caller's text. ReadCell finds the
 * span of one cell, LineEnd steps over whole cells with it to reach the LF, and the ForEach
 * templates hand the spans out. SplitCsvGrid unquotes the cells it copies, while SplitCsvLine
 * keeps their pairs. No state is held between calls, and malformed quotes are not an error: they
 * fall back to plain reading.
 */
#include "config/csv_reader.h"

#include "engine/base/log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tavrix::Config {

size_t CSVReader::FindClosingQuote(std::string_view text, size_t open) {
  size_t last_pair = std::string_view::npos;
  bool first_line = true;
  size_t pos = open + 1;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '\n') {
      first_line = false;
      ++pos;
    } else if (c != '"') {
      ++pos;
    } else if (pos + 1 < text.size() && text[pos + 1] == '"') {
      // In "a""b, which has no closing quote, the pair at index 2 is remembered and closes the
      // cell: it reads a, and scanning goes on at index 3.
      if (first_line) last_pair = pos;
      pos += 2;
    } else {
      return pos;
    }
  }
  return last_pair;
}

CSVReader::CellSpan CSVReader::ReadCell(std::string_view text, size_t pos) {
  if (EndsCell(text[pos])) return {pos, pos, pos + 1, false};
  CellSpan cell{pos, std::string_view::npos, 0, false};
  if (text[pos] == '"') {
    const size_t close = FindClosingQuote(text, pos);
    // An empty quoted text is left to the plain rule: for "",5 the close is at pos + 1, so the run
    // "" is read instead and UnquotedCell removes the pair.
    if (close != std::string_view::npos && close > pos + 1) cell = {pos + 1, close, close + 1, true};
  }
  if (!cell.quoted) {
    size_t end = pos;
    while (end < text.size() && !EndsCell(text[end])) ++end;
    cell.end = cell.next = end;
  }
  // The comma belongs to the cell before it, so "a," gives one cell and "a,," gives two. Text
  // right after a closing quote starts a cell of its own.
  if (cell.next < text.size() && text[cell.next] == ',') ++cell.next;
  return cell;
}

size_t CSVReader::LineEnd(std::string_view text, size_t start) {
  // Goes cell by cell because a quote opens a quoted cell only at the cell's start; elsewhere it
  // is an ordinary character.
  size_t pos = start;
  while (pos < text.size() && text[pos] != '\n') pos = EndsCell(text[pos]) ? pos + 1 : ReadCell(text, pos).next;
  return pos < text.size() ? pos : std::string_view::npos;
}

std::string_view CSVReader::FirstLine(std::string_view text) {
  const size_t lf = LineEnd(text, 0);
  return lf == std::string_view::npos ? text : LineBefore(text, 0, lf);
}

std::string CSVReader::UnquotedCell(std::string_view text, bool quoted) {
  std::string cell;
  cell.reserve(text.size());
  size_t from = 0;
  for (size_t found = text.find("\"\""); found != std::string_view::npos; found = text.find("\"\"", from)) {
    cell.append(text, from, found - from);
    if (quoted) cell += '"';
    // Stepping past both quotes keeps pairs from overlapping: three quotes in a row are one pair
    // and one left over.
    from = found + 2;
  }
  cell.append(text, from, std::string_view::npos);
  return cell;
}

// A quoted cell is never empty (rule 2 needs a text); in a plain cell,
// removing pairs left to right empties it only when it is an even run of
// quotes.
bool CSVReader::UnquotesEmpty(std::string_view text, bool quoted) {
  if (quoted) return false;
  return text.size() % 2 == 0 && text.find_first_not_of('"') == std::string_view::npos;
}

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
  std::vector<std::string> cells;
  ForEachCell(line, [&](size_t, std::string_view text, bool) { cells.emplace_back(text); });
  return cells;
}

CsvGrid CSVReader::SplitCsvGrid(std::string_view csvText) {
  std::vector<std::vector<std::string>> lines;
  ForEachLine(csvText, [&](size_t, std::string_view line) {
    std::vector<std::string>& cells = lines.emplace_back();
    if (lines.size() > 1) cells.reserve(lines[lines.size() - 2].size());
    ForEachCell(line, [&](size_t, std::string_view text, bool quoted) { cells.push_back(UnquotedCell(text, quoted)); });
  });
  return CsvGrid(std::move(lines));
}

void CSVReader::DebugOutputGrid(const CsvGrid& grid) {
  engine::log::Info("CSV grid {0} x {1}", grid.Width(), grid.Height());
  for (size_t r = 0; r < grid.Height(); ++r) {
    std::string line;
    // Runs to the grid's width, not the line's own, so that missing cells show up.
    for (size_t c = 0; c < grid.Width(); ++c) {
      const auto cell = grid.Cell(c, r);
      if (c > 0) line += " | ";
      line += cell ? fmt::format("'{}'", *cell) : std::string("<none>");
    }
    engine::log::Info("{0}: {1}", r, line);
  }
}

}  // namespace Tavrix::Config
