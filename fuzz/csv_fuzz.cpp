// Feeds arbitrary text through every step of reading an online sheet:
// splitting, grouping into records and binding each sheet's rows, and checks
// what the steps promise about their results.

#include "config/csv_reader.h"
#include "config/parse_config.h"
#include "config/sheet_readers.h"
#include "engine/base/log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <algorithm>
#include <string_view>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

// libFuzzer's entry point; it calls the symbol by name, so it stays external.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Tavrix::Config;
  // Keep the binding's log lines off stderr.
  engine::log::Capture capture;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const CsvGrid grid = CSVReader::SplitCsvGrid(text);
  size_t lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  Check(grid.Height() == lines);
  size_t widest = 0;
  for (size_t r = 0; r < grid.Height(); ++r) {
    widest = std::max(widest, grid.Line(r).size());
    // Removing every "" leaves none behind: runs of quotes keep at most one.
    for (const std::string& cell : grid.Line(r)) Check(cell.find("\"\"") == std::string::npos);
  }
  Check(grid.Width() == widest);

  const std::string_view first_line = text.substr(0, text.find('\n'));
  size_t cell_chars = 0;
  for (const std::string& cell : CSVReader::SplitCsvLine(first_line)) cell_chars += cell.size();
  Check(cell_chars <= first_line.size());

  if (const auto records = parseConfig(text)) {
    for (const CsvRecord& record : *records) {
      Check(record.size() == grid.Width());
      for (const auto& [name, texts] : record) Check(!texts.empty());
    }
  }
  (void)ReadMapConfig(text);
  (void)ReadWheelFortuneConfig(text);
  (void)ReadSlotConfig(text);
  (void)ReadRateUsConfig(text);
  (void)ReadAdConfig(text);
  return 0;
}
