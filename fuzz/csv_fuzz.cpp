// Feeds arbitrary text through every step of reading an online sheet:
// splitting, grouping into records and binding each sheet's rows, and checks
// what the steps promise about their results. Run it with a memory limit
// (scripts/fuzz-csv does): work that outgrows the text, such as columns times
// lines, then shows up as a finding rather than passing unnoticed.

#include "fuzz_targets.h"

#include "config/csv_reader.h"
#include "config/parse_config.h"
#include "config/sheet_readers.h"
#include "engine/base/log.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

int fuzz::Csv(const uint8_t* data, size_t size) {
  using namespace Tavrix::Config;
  // Keep the binding's log lines off stderr.
  engine::log::Capture capture;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // Reading for some columns keeps exactly those of the full records.
  static constexpr std::string_view kSome[] = {"id", "Cooldown", "Reward"};
  const auto all = parseConfig(text);
  const auto some = parseConfig(text, kSome);
  Check(!all || some);
  if (all && some) {
    Check(all->size() == some->size());
    for (size_t i = 0; i < all->size(); ++i) {
      for (const auto& [name, texts] : (*some)[i]) {
        const auto full = (*all)[i].find(name);
        Check(full != (*all)[i].end() && full->second == texts);
      }
    }
  }
  (void)ReadMapConfig(text);
  (void)ReadWheelFortuneConfig(text);
  (void)ReadSlotConfig(text);
  (void)ReadRateUsConfig(text);
  (void)ReadAdConfig(text);

  // The grid holds every cell of the text (a debug aid, not used to read
  // sheets); its checks run on texts small enough to hold it.
  if (size > 65536) return 0;
  const CsvGrid grid = CSVReader::SplitCsvGrid(text);
  // Quoted cells may hold line breaks, so there are at most as many lines as
  // LFs plus one, and unquoting only shortens cells.
  size_t lfs = 0;
  for (char c : text) lfs += c == '\n' ? 1 : 0;
  Check(grid.Height() >= 1 && grid.Height() <= lfs + 1);
  size_t widest = 0;
  size_t grid_chars = 0;
  for (size_t r = 0; r < grid.Height(); ++r) {
    widest = std::max(widest, grid.Line(r).size());
    for (const std::string& cell : grid.Line(r)) grid_chars += cell.size();
  }
  Check(grid.Width() == widest);
  Check(grid_chars <= text.size());

  const std::string_view first_line = text.substr(0, text.find('\n'));
  size_t cell_chars = 0;
  for (const std::string& cell : CSVReader::SplitCsvLine(first_line)) cell_chars += cell.size();
  Check(cell_chars <= first_line.size());

  if (all) {
    for (const CsvRecord& record : *all) {
      Check(record.size() == grid.Width());
      for (const auto& [name, texts] : record) Check(!texts.empty());
    }
  }
  return 0;
}
