// Reading online sheets. A 1,000-record slot sheet (five maps of rewards per
// record, so 5,000 lines): splitting, grouping into records, binding, and all
// three. Then hostile texts up to the 4 MiB body limit, read as the Ad sheet:
// each reports its time and "peak_MB", the most heap it held beyond what was
// live before it started (the target: under 200 ms and 50 MB).

#include "config/csv_reader.h"
#include "config/parse_config.h"
#include "config/sheet_readers.h"
#include "config/slot_online_data.h"
#include "engine/base/log.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

// Heap held now and the most held since the last ResetPeak.
std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};

void ResetPeak() { g_peak = g_live.load(); }

}  // namespace

// Not inlined, so the compiler does not pair a new with the free inside.
__attribute__((noinline)) void* operator new(size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  const size_t live = g_live += malloc_usable_size(p);
  size_t peak = g_peak.load();
  while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
  }
  return p;
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  g_live -= malloc_usable_size(p);
  std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {

using namespace Tavrix::Config;

constexpr int RECORDS = 1000;
constexpr int MAPS = 5;
constexpr size_t BODY_LIMIT = size_t{4} << 20;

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

// Repeats `unit` after `head` until the text reaches `size`, then adds `tail`.
std::string Fill(std::string head, std::string_view unit, size_t size, std::string_view tail = {}) {
  while (head.size() + unit.size() + tail.size() <= size) head += unit;
  head += tail;
  return head;
}

std::string WideHeader(int columns, std::string first) {
  for (int c = 1; c < columns; ++c) first += fmt::format(",c{}", c);
  return first + "\n";
}

// The hostile texts, by name.
std::string Hostile(int shape) {
  switch (shape) {
    case 0:  // the reported sheet: 4,004 columns, 10,000 record lines (43 KB)
      return Fill(WideHeader(4004, "Cooldown"), "1\n", WideHeader(4004, "Cooldown").size() + 20000);
    case 1:  // the same with "id" among its columns, so it is read
      return Fill(WideHeader(4004, "id"), "1\n", WideHeader(4004, "id").size() + 20000);
    case 2:  // very many columns, "id" first, one record
      return Fill("id", ",c", BODY_LIMIT - 4, "\n1\n");
    case 3:  // thousands of columns, then record lines to the limit
      return Fill(WideHeader(4004, "id"), "1\n", BODY_LIMIT);
    case 4:  // very many record lines
      return Fill("id,Cooldown\n", "1\n", BODY_LIMIT);
    case 5:  // very many continuation lines
      return Fill("id,Cooldown\n1,5\n", ",7\n", BODY_LIMIT);
    case 6:  // one huge quoted cell
      return Fill("id,Cooldown\n1,\"", "x", BODY_LIMIT, "\"\n");
    case 7:  // many quotes, in pairs and not
      return Fill("id,Cooldown\n1,", "\"\"\"a\",", BODY_LIMIT);
    case 8:  // a line of commas wider than the header
      return Fill("id,Cooldown\n1", ",", BODY_LIMIT);
    default:  // many short distinct column names
    {
      std::string text = "id";
      for (int i = 0; text.size() < BODY_LIMIT - 16; ++i) text += fmt::format(",{:x}", i);
      return text + "\n1\n";
    }
  }
}

constexpr const char* SHAPES[] = {"reported_4004x10000", "reported_with_id",   "many_columns", "wide_then_lines",
                                  "many_records",        "many_continuations", "huge_cell",    "many_quotes",
                                  "commas_past_header",  "distinct_names"};

void BM_ReadHostileAdSheet(benchmark::State& state) {
  const std::string text = Hostile(static_cast<int>(state.range(0)));
  state.SetLabel(fmt::format("{} ({} KB)", SHAPES[state.range(0)], text.size() / 1024));
  engine::log::Capture capture;
  size_t peak = 0;
  for (auto _ : state) {
    ResetPeak();
    const size_t before = g_live.load();
    benchmark::DoNotOptimize(ReadAdConfig(text));
    peak = std::max(peak, g_peak.load() - before);
    capture.Clear();
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadHostileAdSheet)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
