// Reading a 1,000-record slot sheet (five maps of rewards per record, so
// 5,000 lines): splitting, grouping into records, binding, and all three.

#include "config/csv_reader.h"
#include "config/parse_config.h"
#include "config/sheet_readers.h"
#include "config/slot_online_data.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>
#include <vector>

namespace {

using namespace Tavrix::Config;

constexpr int RECORDS = 1000;
constexpr int MAPS = 5;

const std::string& SlotSheet() {
  static const std::string text = [] {
    static constexpr const char* SYMBOLS[] = {"LittleCoin", "BigCoin", "Energy", "Protect", "Attack", "Raid"};
    static constexpr const char* PRIZES[] = {"Coin", "Coin", "Energy", "Protect", "Attack", "Raid"};
    std::string out = "\"id\",\"Type_slot\",\"Count_slots\",\"Type_Prize\",\"Reward\"\n";
    for (int i = 0; i < RECORDS; ++i) {
      out += fmt::format("\"{}\",\"{}\",\"{}\",\"{}\",\"{}\"\n", i + 1, SYMBOLS[i % 6], 1 + i % 3, PRIZES[i % 6],
                         100 * (i + 1));
      for (int map = 1; map < MAPS; ++map) out += fmt::format("\"\",\"\",\"\",\"\",\"{}\"\n", 100 * (i + 1) + map);
    }
    return out;
  }();
  return text;
}

void BM_SplitCsvGrid(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CSVReader::SplitCsvGrid(SlotSheet()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SlotSheet().size()));
}
BENCHMARK(BM_SplitCsvGrid)->Unit(benchmark::kMicrosecond);

void BM_parseConfig(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(parseConfig(SlotSheet()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * SlotSheet().size()));
}
BENCHMARK(BM_parseConfig)->Unit(benchmark::kMicrosecond);

void BM_BindSlotRows(benchmark::State& state) {
  const std::vector<CsvRecord> records = *parseConfig(SlotSheet());
  for (auto _ : state) {
    std::vector<SlotOnlineData> rows;
    rows.reserve(records.size());
    for (const CsvRecord& record : records) rows.emplace_back(record);
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * RECORDS);
}
BENCHMARK(BM_BindSlotRows)->Unit(benchmark::kMicrosecond);

void BM_ReadSlotConfig(benchmark::State& state) {
  for (auto _ : state) {
    auto config = ReadSlotConfig(SlotSheet());
    if (!config || config->SlotOnlineDatas.size() != RECORDS) state.SkipWithError("sheet not read");
    benchmark::DoNotOptimize(config);
  }
  state.SetItemsProcessed(state.iterations() * RECORDS);
}
BENCHMARK(BM_ReadSlotConfig)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
