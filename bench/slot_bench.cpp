// Spins per second through the slot engine: TryGenerate + TryGetPrize with
// the shipped balance, inside the real composition root over the in-memory
// store, and the share of that time spent in SaveManager::ForceSave (every
// spin saves several times: the energy spent, the drop counters, the coins
// paid).
//
//   BM_Spin           one spin and its prize; counter: saves per spin
//   BM_SpinSaveShare  the share of a spin's time those saves take
//   BM_ForceSave      one save of all records as they stand during play
//   BM_SpinOnDisk     BM_Spin over the on-disk SQLite store (WAL, a commit
//                     per save); counters: bytes written per spin, largest log
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ad/ads_settings.h"
#include "analytics/analytics_wrapper.h"
#include "analytics/desktop_social_sdk.h"
#include "config/sheets_config.h"
#include "core/event_manager.h"
#include "root/game_root.h"
#include "root/game_settings_installer.h"
#include "core/save_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/scene.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "events/raid_events.h"
#include "rating/store_page_config.h"
#include "slot/slot_manager.h"
#include "sound/privacy_config.h"
#include "support/game_rig.h"
#include "time/configs.h"

#include <unistd.h>

namespace {

// A store (in memory unless given one), counting the writes of the main
// save container.
class CountingStore final : public engine::IKeyValueStore {
 public:
  explicit CountingStore(
      std::unique_ptr<engine::IKeyValueStore> inner = std::make_unique<engine::MemoryKeyValueStore>())
      : _inner(std::move(inner)) {}
  std::optional<std::string> GetString(std::string_view key) const override { return _inner->GetString(key); }
  void SetString(std::string_view key, std::string_view value) override {
    if (key == Tavrix::SaveManager::SAVE_KEY) ++saves;
    _inner->SetString(key, value);
  }
  std::optional<int64_t> GetInt(std::string_view key) const override { return _inner->GetInt(key); }
  void SetInt(std::string_view key, int64_t value) override { _inner->SetInt(key, value); }
  bool HasKey(std::string_view key) const override { return _inner->HasKey(key); }
  std::optional<engine::StoredValue> GetValue(std::string_view key) const override { return _inner->GetValue(key); }
  void SetValue(std::string_view key, const engine::StoredValue& value) override { _inner->SetValue(key, value); }
  void DeleteKey(std::string_view key) override { _inner->DeleteKey(key); }
  bool LastWriteFailed() const override { return _inner->LastWriteFailed(); }
  void BeginWrites() override { _inner->BeginWrites(); }
  bool CommitWrites() override { return _inner->CommitWrites(); }

  int64_t saves = 0;

 private:
  std::unique_ptr<engine::IKeyValueStore> _inner;
};

// The game started offline (the device clock is trusted at once) with the
// shipped settings.
class Game {
 public:
  explicit Game(std::unique_ptr<engine::IKeyValueStore> inner = std::make_unique<engine::MemoryKeyValueStore>())
      : store(std::move(inner)) {
    _rig.clock.SetSecondsSinceBoot(-1);
    _rig.services.store = &store;
    _rig.StartRoot();
  }

  Tavrix::Slot::SlotManager& Slot() { return _rig.Container().Resolve<Tavrix::Slot::SlotManager>(); }
  Tavrix::SaveManager& Save() { return _rig.Container().Resolve<Tavrix::SaveManager>(); }
  Tavrix::EventManager& Events() { return _rig.Container().Resolve<Tavrix::EventManager>(); }

  // One spin and its prize; a won attack or raid ends at once so the next
  // spin may start.
  void Spin() {
    auto& slot = Slot();
    if (slot.GetEnergy() < 3) slot.AddEnergy(100000);
    if (slot.TryGenerate().empty()) std::abort();
    const Tavrix::Prize prize = slot.TryGetPrize();
    if (prize.TypePrize == Tavrix::TypePrize::Attack) Events().Send(Tavrix::Events::EndAttackEvent{});
    if (prize.TypePrize == Tavrix::TypePrize::Raid) Events().Send(Tavrix::Events::EndRaidEvent{});
    benchmark::DoNotOptimize(prize);
  }

  CountingStore store;

 private:
  engine::log::Capture _quiet;
  test_support::GameRig _rig;
};

// Spins of a player some spins in, counting the saves they make.
void RunSpins(benchmark::State& state, Game& game) {
  for (int i = 0; i < 200; ++i) game.Spin();
  const int64_t savesBefore = game.store.saves;
  int64_t spins = 0;
  for (auto _ : state) {
    game.Spin();
    ++spins;
  }
  state.SetItemsProcessed(spins);
  state.counters["saves_per_spin"] = static_cast<double>(game.store.saves - savesBefore) / static_cast<double>(spins);
}

void BM_Spin(benchmark::State& state) {
  engine::Random::Seed(1);
  Game game;
  RunSpins(state, game);
}
BENCHMARK(BM_Spin);

// The share of a spin's time spent saving: batches of spins alternate with
// batches of ForceSave calls on the same records, so both see the same data
// and the same machine state; share = saves per spin x time of one save /
// time of one spin.
void BM_SpinSaveShare(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  engine::Random::Seed(2);
  Game game;
  for (int i = 0; i < 200; ++i) game.Spin();
  constexpr int kRounds = 40, kSpins = 250, kSaves = 250;
  for (auto _ : state) {
    double spinSeconds = 0, saveSeconds = 0;
    int64_t saves = 0;
    for (int round = 0; round < kRounds; ++round) {
      const int64_t before = game.store.saves;
      auto start = Clock::now();
      for (int i = 0; i < kSpins; ++i) game.Spin();
      spinSeconds += std::chrono::duration<double>(Clock::now() - start).count();
      saves += game.store.saves - before;
      start = Clock::now();
      for (int i = 0; i < kSaves; ++i) benchmark::DoNotOptimize(game.Save().ForceSave());
      saveSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double perSpin = spinSeconds / (kRounds * kSpins);
    const double perSave = saveSeconds / (kRounds * kSaves);
    const double savesPerSpin = static_cast<double>(saves) / (kRounds * kSpins);
    state.counters["spin_us"] = perSpin * 1e6;
    state.counters["force_save_us"] = perSave * 1e6;
    state.counters["saves_per_spin"] = savesPerSpin;
    state.counters["force_save_share"] = savesPerSpin * perSave / perSpin;
  }
}
BENCHMARK(BM_SpinSaveShare)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ForceSave(benchmark::State& state) {
  engine::Random::Seed(1);
  Game game;
  for (int i = 0; i < 200; ++i) game.Spin();
  auto& save = game.Save();
  for (auto _ : state) benchmark::DoNotOptimize(save.ForceSave());
}
BENCHMARK(BM_ForceSave);

// This process's write counters from /proc/self/io: bytes handed to
// write calls ("wchar") and bytes sent towards the disk ("write_bytes").
struct WriteCounters {
  double wchar = 0, writeBytes = 0;
  static WriteCounters Now() {
    WriteCounters counters;
    std::ifstream io("/proc/self/io");
    std::string name;
    double value = 0;
    while (io >> name >> value) {
      if (name == "wchar:") counters.wchar = value;
      if (name == "write_bytes:") counters.writeBytes = value;
    }
    return counters;
  }
};

// Spins over the on-disk store; counters: bytes written per spin (from
// /proc/self/io) and the largest write-ahead log seen.
void BM_SpinOnDisk(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("reelhaven_slot_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    auto disk = engine::SqliteKeyValueStore::Open(dir / "prefs.db");
    if (disk == nullptr) {
      state.SkipWithError("cannot open the SQLite store");
    } else {
      engine::Random::Seed(1);
      Game game(std::move(disk));
      for (int i = 0; i < 200; ++i) game.Spin();
      const WriteCounters before = WriteCounters::Now();
      int64_t spins = 0;
      uintmax_t largestLog = 0;
      for (auto _ : state) {
        game.Spin();
        if (++spins % 64 == 0) {
          std::error_code missing;
          const uintmax_t size = std::filesystem::file_size(dir / "prefs.db-wal", missing);
          if (!missing) largestLog = std::max(largestLog, size);
        }
      }
      const WriteCounters after = WriteCounters::Now();
      state.SetItemsProcessed(spins);
      state.counters["wchar_per_spin"] = (after.wchar - before.wchar) / static_cast<double>(spins);
      state.counters["write_bytes_per_spin"] = (after.writeBytes - before.writeBytes) / static_cast<double>(spins);
      state.counters["largest_wal_kb"] = static_cast<double>(largestLog) / 1024.0;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_SpinOnDisk);

}  // namespace

BENCHMARK_MAIN();
