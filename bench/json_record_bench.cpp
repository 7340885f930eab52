// Cost of the save path: every change of coins or energy serialises the save
// records, so writing (and, at start-up, reading) them must stay cheap.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "engine/data/json_record.h"
#include "engine/time/date_time.h"

namespace {

// Serialises a sample save record to text and reads it back, and separately parses and prints
// single date-times. Each struct describes itself through Fields(), a tuple pairing a text name
// with a member pointer, which the JSON functions work from. MakeRecord supplies the same data to
// the writing and the reading benchmark, so their byte rates can be compared.
struct BuildingSave {
  int Id = 0;
  int Level = 0;
  bool IsBroken = false;
  static constexpr auto Fields() {
    return std::tuple{engine::Field("Id", &BuildingSave::Id), engine::Field("Level", &BuildingSave::Level),
                      engine::Field("IsBroken", &BuildingSave::IsBroken)};
  }
};

// Roughly the size of the largest save record: a map's buildings, counters and
// a few date-times.
struct MapLikeSave {
  int MapIndex = 3;
  int Shields = 2;
  // The leading underscore is part of the field's name in the text too, as its entry in Fields()
  // shows.
  int64_t _softMoney = 123456789;
  float Ratio = 0.25f;
  engine::DateTime LastAttack = engine::DateTime::FromCivil(2026, 12, 23, 10, 15, 30, 123, engine::DateTimeKind::Utc);
  std::vector<BuildingSave> Buildings;
  std::map<int, int> SpinsByMap;
  static constexpr auto Fields() {
    // Buildings nests a second described type, so one record exercises numbers, a bool, a
    // date-time, a list of records and a map. A new member needs an entry here to take part.
    return std::tuple{
        engine::Field("MapIndex", &MapLikeSave::MapIndex),     engine::Field("Shields", &MapLikeSave::Shields),
        engine::Field("_softMoney", &MapLikeSave::_softMoney), engine::Field("Ratio", &MapLikeSave::Ratio),
        engine::Field("LastAttack", &MapLikeSave::LastAttack), engine::Field("Buildings", &MapLikeSave::Buildings),
        engine::Field("SpinsByMap", &MapLikeSave::SpinsByMap)};
  }
};

// Fills the record by formula, so every run measures the same text. Levels cycle through 0 to 4,
// buildings 0, 7, 14 and 21 are broken, and the ten spin counts run from 0 to 333.
MapLikeSave MakeRecord() {
  MapLikeSave record;
  for (int i = 0; i < 25; ++i) record.Buildings.push_back(BuildingSave{i, i % 5, i % 7 == 0});
  for (int i = 0; i < 10; ++i) record.SpinsByMap[i] = i * 37;
  return record;
}

void BM_RecordToText(benchmark::State& state) {
  const MapLikeSave record = MakeRecord();
  // Summed over all iterations, so it is already the total that SetBytesProcessed expects.
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = engine::json::ToText(record);
    bytes += text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_RecordToText);

void BM_RecordFromText(benchmark::State& state) {
  // Written once before the loop, so only the reading is timed. The text never changes, so its
  // size times the iterations gives the total bytes.
  const std::string text = engine::json::ToText(MakeRecord());
  for (auto _ : state) {
    auto read = engine::json::FromText<MapLikeSave>(text);
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RecordFromText);

void BM_ParseIso(benchmark::State& state) {
  for (auto _ : state) {
    auto value = engine::DateTime::ParseIso("2026-12-23T10:15:30.123456+00:00", 0);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_ParseIso);

void BM_ToIsoString(benchmark::State& state) {
  // Parsed outside the loop to time the printing alone. The loop dereferences the result directly,
  // so the literal must stay one that parses.
  const auto value = engine::DateTime::ParseRoundTrip("2026-12-23T10:15:30.123456+02:00");
  for (auto _ : state) {
    std::string text = value->ToIsoString();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ToIsoString);

}  // namespace

BENCHMARK_MAIN();
