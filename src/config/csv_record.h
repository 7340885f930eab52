#pragma once
// One record of a balance sheet: column name (the header cell, case-sensitive)
// to the texts of that column, the record's own line first, then the non-empty
// cells of its continuation lines. The first text is absent when the record's
// line is shorter than the header.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Tavrix::Config {

using CsvCell = std::optional<std::string>;
using CsvRecord = std::map<std::string, std::vector<CsvCell>, std::less<>>;

}  // namespace Tavrix::Config
