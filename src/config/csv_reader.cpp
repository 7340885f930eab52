/*
 * Turns sheet text into a grid in two steps: each line is cut at LF and split into cells that
 * still hold their quote pairs, then the pairs are removed cell by cell. Removal has to come last,
 * because the search for a closing quote depends on seeing the pairs. The functions keep no state
 * between calls.
 */
#include "config/csv_reader.h"

#include "engine/base/log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tavrix::Config {
namespace {

// Pairs are taken left to right without overlap and removed, not turned into one quote: a""b
// becomes ab, and three quotes in a row leave one.
void RemoveDoubledQuotes(std::string& cell) {
  size_t found = cell.find("\"\"");
  if (found == std::string::npos) return;
  std::string out;
  out.reserve(cell.size());
  size_t from = 0;
  while (found != std::string::npos) {
    out.append(cell, from, found - from);
    from = found + 2;
    found = cell.find("\"\"", from);
  }
  out.append(cell, from, std::string::npos);
  cell = std::move(out);
}

}  // namespace

// The closing quote is the first one not part of a "" pair; when the line
// ends first, the first quote of the last pair closes instead.
size_t CSVReader::FindClosingQuote(std::string_view line, size_t open) {
  // In "a""b",c with open at 0, the pair at 2 is stepped over and 5 is returned. In "ab"" the line
  // ends after the pair at 3, so 3 is returned. With no pair to fall back on, the result is npos.
  size_t last_pair = std::string_view::npos;
  size_t pos = open + 1;
  while (pos < line.size()) {
    if (line[pos] != '"') {
      ++pos;
    } else if (pos + 1 < line.size() && line[pos + 1] == '"') {
      last_pair = pos;
      pos += 2;
    } else {
      return pos;
    }
  }
  return last_pair;
}

std::string CSVReader::UnquotedCell(std::string_view text) {
  std::string cell(text);
  RemoveDoubledQuotes(cell);
  return cell;
}

// Removing pairs left to right empties a text only when it is an even run
// of quotes.
bool CSVReader::UnquotesEmpty(std::string_view text) {
  return text.size() % 2 == 0 && text.find_first_not_of('"') == std::string_view::npos;
}

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) { return SplitLine(line, 0); }

std::vector<std::string> CSVReader::SplitLine(std::string_view line, size_t expected_cells) {
  std::vector<std::string> cells;
  cells.reserve(expected_cells);
  ForEachCell(line, [&](size_t, std::string_view text) { cells.emplace_back(text); });
  return cells;
}

CsvGrid CSVReader::SplitCsvGrid(std::string_view csvText) {
  std::vector<std::vector<std::string>> lines;
  lines.reserve(static_cast<size_t>(std::count(csvText.begin(), csvText.end(), '\n')) + 1);
  size_t start = 0;
  while (true) {
    const size_t lf = csvText.find('\n', start);
    const std::string_view line =
        csvText.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
    lines.push_back(SplitLine(line, lines.empty() ? 0 : lines.back().size()));
    for (std::string& cell : lines.back()) RemoveDoubledQuotes(cell);
    // The check comes after the line is stored, so a text ending in LF gives one last line without
    // cells, and an empty text gives one such line.
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return CsvGrid(std::move(lines));
}

void CSVReader::DebugOutputGrid(const CsvGrid& grid) {
  engine::log::Info("CSV grid {0} x {1}", grid.Width(), grid.Height());
  for (size_t r = 0; r < grid.Height(); ++r) {
    std::string line;
    for (size_t c = 0; c < grid.Width(); ++c) {
      const auto cell = grid.Cell(c, r);
      if (c > 0) line += " | ";
      line += cell ? fmt::format("'{}'", *cell) : std::string("<none>");
    }
    engine::log::Info("{0}: {1}", r, line);
  }
}

}  // namespace Tavrix::Config
