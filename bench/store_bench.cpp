// One committed SetString of a 4 KB (and a 64 KB) value on the on-disk store,
// beside the floor: a bare INSERT OR REPLACE through sqlite3 with the same
// pragmas.
// Both report the median and 99th percentile of single writes.
#include "engine/store/sqlite_key_value_store.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Gives each run an empty directory of its own. Declare it before the database that lives in it:
// locals are destroyed in reverse order, so the files are closed before they are removed.
class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and
    // afterwards the pattern holds the real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "reelhaven-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
  }
  ~ScratchDir() {
    // The overload taking an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

// Two values of `size` bytes written in turn, so that every write changes
// the row.
struct Values {
  // Both strings are filled before the timed loop, so a write pays only for storing them.
  explicit Values(size_t size) : a(size, 'a'), b(size, 'b') {}
  std::string a;
  std::string b;
  const std::string& For(size_t i) const { return i % 2 ? b : a; }
};

// Sorts the caller's samples in place and picks by truncated index. With 20,000 samples the median
// is at 0.5 x 19,999 = 9,999.5, so index 9,999, and the 99th percentile is at index 19,799. An
// empty vector must return early, since size() - 1 would wrap round.
void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double q) { return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))]; };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
}

// Times each call of `write` on its own, because percentiles need single samples and the library's
// own timing gives only the total. The argument counts up from 0, which makes Values::For
// alternate.
template <typename Write>
void Measure(benchmark::State& state, Write&& write) {
  std::vector<double> micros;
  // Room for every sample is taken up front, so the vector does not reallocate between writes.
  micros.reserve(static_cast<size_t>(state.max_iterations));
  size_t i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    write(i++);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  ReportPercentiles(state, micros);
}

void BM_StoreSetString(benchmark::State& state) {
  ScratchDir dir;
  auto store = engine::SqliteKeyValueStore::Open(dir.Path() / "prefs.db");
  if (!store) {
    state.SkipWithError("cannot open the store");
    return;
  }
  const Values values(static_cast<size_t>(state.range(0)));
  Measure(state, [&](size_t i) {
    store->SetString("SaveDatas", values.For(i));
    // SetString returns no result, so failure is asked for separately. The check falls inside the
    // timed span, as does the check of sqlite3_step in the bare version.
    if (store->LastWriteFailed()) state.SkipWithError("write failed");
  });
}

void BM_BareSqliteInsertOrReplace(benchmark::State& state) {
  ScratchDir dir;
  sqlite3* db = nullptr;
  const std::string file = (dir.Path() / "floor.db").string();
  // SQLITE_OPEN_NOMUTEX drops the connection's own locking, which is enough for one thread. In WAL
  // mode synchronous=NORMAL syncs at checkpoints and not at each commit, so most writes skip the
  // sync.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
          SQLITE_OK ||
      sqlite3_exec(db,
                   "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                   "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot open the floor database");
    // SQLite usually hands back a handle even when opening fails, and it still has to be closed;
    // closing a null handle does nothing.
    sqlite3_close(db);
    return;
  }
  sqlite3_stmt* upsert = nullptr;
  // Prepared once, so parsing the SQL is not part of a write; the persistent flag tells SQLite
  // that the statement will be kept and reused.
  sqlite3_prepare_v3(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1, SQLITE_PREPARE_PERSISTENT,
                     &upsert, nullptr);
  const Values values(static_cast<size_t>(state.range(0)));
  Measure(state, [&](size_t i) {
    const std::string& value = values.For(i);
    // SQLITE_STATIC makes SQLite use the bytes without copying them. That holds here because the
    // literal and `values` both stay unchanged until the statement is finalized.
    sqlite3_bind_text(upsert, 1, "SaveDatas", -1, SQLITE_STATIC);
    sqlite3_bind_text(upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    // No transaction is open, so each step commits by itself, which makes it comparable with one
    // SetString.
    if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("write failed");
    // A statement that has been stepped must be reset before it can be bound again, so this
    // belongs to the cost of each write.
    sqlite3_reset(upsert);
  });
  // The statement goes first: sqlite3_close refuses to close a connection that still has one.
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}

// Opening the store of a long-played game: the full check of every page and
// of the key index against the rows, then the store's set-up. The store has
// seen 20,000 saves of two containers (about a year of play) and keeps a copy
// of a damaged text aside, as such a store may.
void BM_OpenLongPlayedStore(benchmark::State& state) {
  ScratchDir dir;
  const auto file = dir.Path() / "prefs.db";
  {
    auto store = engine::SqliteKeyValueStore::Open(file);
    if (!store) {
      state.SkipWithError("cannot open the store");
      return;
    }
    const Values progress(2200), local(260);
    store->SetString("SaveDatas.unreadable", std::string(2200, 'u'));
    store->SetInt("PrivacyAccepted", 1);
    for (size_t i = 0; i < 20000; ++i) {
      store->BeginWrites();
      store->SetString("SaveDatas", progress.For(i));
      if (i % 50 == 0) store->SetString("LocalSaveDatas", local.For(i / 50));
      store->CommitWrites();
    }
  }
  state.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(file)) / 1024.0;
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto store = engine::SqliteKeyValueStore::Open(file);
    const auto end = std::chrono::steady_clock::now();
    if (!store) state.SkipWithError("cannot open the store");
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  ReportPercentiles(state, micros);

  // The full check alone, on a connection of its own.
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  std::vector<double> checks;
  for (int i = 0; i < 200; ++i) {
    const auto start = std::chrono::steady_clock::now();
    sqlite3_exec(db, "PRAGMA integrity_check", nullptr, nullptr, nullptr);
    const auto end = std::chrono::steady_clock::now();
    checks.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  sqlite3_close(db);
  std::sort(checks.begin(), checks.end());
  state.counters["full_check_median_us"] = checks[checks.size() / 2];
}

}  // namespace

BENCHMARK(BM_OpenLongPlayedStore)->Iterations(200)->Unit(benchmark::kMicrosecond);

// 4 KB is the measured case; 64 KB is the size of a full save container.
BENCHMARK(BM_BareSqliteInsertOrReplace)
    ->Arg(4096)
    ->Arg(65536)
    ->Iterations(20000)
    ->Repetitions(3)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSetString)->Arg(4096)->Arg(65536)->Iterations(20000)->Repetitions(3)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
