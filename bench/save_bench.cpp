// Cost of one ForceSave: every change of coins, energy or stars writes all
// nine save records into both containers, several times per spin. Measured on
// the on-disk SQLite store (WAL, one committed transaction per key) and, for
// the serialisation alone, on the in-memory store. Reports the median and the
// 99th percentile of single calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "root/game_save_records.h"
#include "core/save_manager.h"
#include "economy/economy_save_data.h"
#include "engine/base/log.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "fortune/wheel_fortune_save_data.h"
#include "map/map_save_data.h"
#include "raid/raid_save_data.h"
#include "rating/rate_us_save_data.h"
#include "slot/slot_save_data.h"
#include "sound/setting_save_date.h"
#include "time/date_time_save_data.h"
#include "tutor/tutor_save_data.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// The live record; every record is registered, so null cannot happen here.
template <typename T>
T& Get(Tavrix::SaveManager& save) {
  T* record = save.GetSaveData<T>();
  if (record == nullptr) std::abort();
  return *record;
}

// A player some days in: every record holds what a running game has in it.
void FillTypicalRecords(Tavrix::SaveManager& save) {
  auto* time = &Get<Tavrix::TimeUtils::DateTimeSaveData>(save);
  time->GetDateTimeDatas.emplace();
  (*time->GetDateTimeDatas)["TimeSystemUnasleep"] = {
      DateTime::FromCivil(2026, 12, 23, 10, 15, 30, 123, DateTimeKind::Utc), 345678.912};

  auto* economy = &Get<Tavrix::EconomySaveData>(save);
  economy->Multi = 2;
  economy->Stars = 57;
  economy->SetSoftMoney(1234567);

  auto* slot = &Get<Tavrix::Slot::SlotSaveData>(save);
  slot->StartUpdateEnergy = DateTime::FromCivil(2026, 12, 23, 10, 0, 0, 0, DateTimeKind::Utc);
  slot->IsNeedUpdate = true;
  slot->CurNumberDrop = 14;
  slot->GlobalSpinsCount = 2481;
  slot->MapSpinsCount = 96;
  slot->CurNumberDrops = {3, 11, 27};
  slot->SetEnergy(38);

  auto* map = &Get<Tavrix::MapSaveData>(save);
  map->CurrentMap = 4;
  map->BuildingsProgress = std::vector<int32_t>{5, 3, 4, 2, 0};
  map->BuildingsBroken = std::vector<bool>{false, true, false, false, false};
  map->CountShield = 2;
  map->DateTimeLastAttack = DateTime::FromCivil(2026, 12, 22, 21, 4, 5, 0, DateTimeKind::Utc);
  map->DateTimeLastStartMap = DateTime::FromCivil(2026, 12, 20, 18, 30, 0, 0, DateTimeKind::Local, 60);
  map->DateTimeLastUpgradeBuilding = DateTime::FromCivil(2026, 12, 23, 11, 2, 44, 517, DateTimeKind::Local, 60);

  Get<Tavrix::WheelFortune::WheelFortuneSaveData>(save).DayLastSpin =
      DateTime::FromCivil(2026, 12, 23, 8, 0, 12, 0, DateTimeKind::Utc);
  Get<Tavrix::Tutor::TutorSaveData>(save).Tutors = {"FirstTutor"};
  Get<Tavrix::Raid::RaidSaveData>(save).CurrentTarget = Tavrix::Raid::RaidTarget{"Ragnhild", 180000};
  Get<Tavrix::RateUs::RateUsSaveData>(save).DateShow =
      DateTime::FromCivil(2026, 12, 21, 19, 45, 0, 0, DateTimeKind::Utc);
  Get<Tavrix::Sound::SettingSaveDate>(save).IsMusic = false;
}

// Times each ForceSave (the coin balance changes before each, as in play)
// and reports the median and 99th percentile in microseconds.
void RunSaves(benchmark::State& state, engine::IKeyValueStore& store) {
  Tavrix::SaveManager save{Tavrix::GameSaveRecords()};
  save.Inject(store);
  save.Initialize();
  FillTypicalRecords(save);
  auto* economy = &Get<Tavrix::EconomySaveData>(save);

  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    economy->SetSoftMoney(economy->SoftMoney() + 1);
    const auto start = std::chrono::steady_clock::now();
    const bool saved = save.ForceSave();
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(saved);
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
}

void BM_ForceSaveSqlite(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("reelhaven_save_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    auto store = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
    if (store == nullptr) {
      state.SkipWithError("cannot open the SQLite store");
    } else {
      RunSaves(state, *store);
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_ForceSaveSqlite)->Unit(benchmark::kMicrosecond);

void BM_ForceSaveMemory(benchmark::State& state) {
  engine::MemoryKeyValueStore store;
  RunSaves(state, store);
}
BENCHMARK(BM_ForceSaveMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
