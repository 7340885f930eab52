#pragma once
// The cells of a sheet text by column and line. A cell beyond the end of a
// shorter line is missing, which is not the same as an empty cell.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tavrix::Config {

class CsvGrid {
 public:
  CsvGrid() = default;
  explicit CsvGrid(std::vector<std::vector<std::string>> lines) : _lines(std::move(lines)) {
    for (const auto& line : _lines) _width = std::max(_width, line.size());
  }

  // The largest number of cells on any line.
  size_t Width() const { return _width; }
  // The number of lines.
  size_t Height() const { return _lines.size(); }

  // Cell (column, line); nothing when that line is shorter or out of range.
  std::optional<std::string_view> Cell(size_t column, size_t line) const {
    if (line >= _lines.size() || column >= _lines[line].size()) return std::nullopt;
    return std::string_view(_lines[line][column]);
  }
  const std::vector<std::string>& Line(size_t line) const { return _lines.at(line); }

 private:
  std::vector<std::vector<std::string>> _lines;
  size_t _width = 0;
};

}  // namespace Tavrix::Config
