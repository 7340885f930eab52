// The on-disk store checks itself whole at open and mends what it can: a key
// index that no longer matches its rows is rebuilt, a key whose row cannot
// be read is not written over, an empty store says so, and the write-ahead
// log stays short however many saves are made.
#include "engine/store/sqlite_key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/base/log.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFileBytes;
using test_support::TempDir;
using test_support::WriteFileBytes;

void Exec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

int RootPage(const fs::path& file, const std::string& name) {
  sqlite3* db = nullptr;
  sqlite3_open(file.string().c_str(), &db);
  sqlite3_stmt* statement = nullptr;
  int page = 0;
  const std::string sql = "SELECT rootpage FROM sqlite_schema WHERE name = '" + name + "'";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
    page = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return page;
}

// Replaces the one occurrence of `from` on page `page` of `file` by `to`
// (same length).
void PatchPage(const fs::path& file, int page, const std::string& from, const std::string& to) {
  ASSERT_EQ(from.size(), to.size());
  std::string bytes = ReadFileBytes(file);
  const size_t begin = static_cast<size_t>(page - 1) * 4096;
  const size_t at = bytes.find(from, begin);
  ASSERT_NE(at, std::string::npos) << "not on page " << page;
  ASSERT_LT(at, begin + 4096) << "not on page " << page;
  bytes.replace(at, from.size(), to);
  WriteFileBytes(file, bytes);
}

// A store as the game leaves it: a filler row first, so that "SaveDatas"
// has rowid 2, which its key index entry ends with.
void MakeStore(const fs::path& file) {
  Exec(file,
       "PRAGMA page_size=4096; CREATE TABLE prefs(key TEXT PRIMARY KEY, value); CREATE TABLE other(x);"
       "INSERT INTO prefs VALUES('Filler', 0), ('SaveDatas', 'progress'), ('LocalSaveDatas', 'settings');");
}

// The key index entry of "SaveDatas" (record header: 3 bytes, a 9-byte text,
// a 1-byte integer; then the text and the rowid) made to point at rowid 99.
void PointIndexAtMissingRow(const fs::path& file) {
  const int index = RootPage(file, "sqlite_autoindex_prefs_1");
  ASSERT_GT(index, 1);
  PatchPage(file, index, std::string("\x03\x1f\x01SaveDatas\x02", 13), std::string("\x03\x1f\x01SaveDatas\x63", 13));
}

TEST(SqliteStoreMend, AKeyIndexThatNoLongerMatchesItsRowsIsRebuiltAtOpen) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  MakeStore(file);
  PointIndexAtMissingRow(file);

  log::Capture capture;
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetString("SaveDatas"), "progress");
  EXPECT_EQ(store->GetString("LocalSaveDatas"), "settings");
  EXPECT_TRUE(capture.Contains(log::Level::Error, "does not match its rows"));
  EXPECT_TRUE(capture.Contains(log::Level::Info, "is rebuilt"));
  EXPECT_EQ(capture.Count(log::Level::Error, "cannot be read as a store"), 0u);  // nothing moved aside
  store->SetString("SaveDatas", "later");
  store.reset();
  auto reopened = SqliteKeyValueStore::Open(file);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetString("SaveDatas"), "later");
}

// Damage that appears while the game runs: the store's next read of the key
// finds it, rebuilds the index and reads the row.
TEST(SqliteStoreMend, AKeyIndexDamagedWhileOpenIsRebuiltOnTheFailedRead) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  MakeStore(file);
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  Exec(file, "PRAGMA wal_checkpoint(TRUNCATE)");
  PointIndexAtMissingRow(file);
  Exec(file, "INSERT INTO other VALUES(1)");  // another writer: the store reads the file again

  log::Capture capture;
  EXPECT_EQ(store->GetString("SaveDatas"), "progress");
  EXPECT_TRUE(capture.Contains(log::Level::Error, "cannot read key \"SaveDatas\""));
  EXPECT_TRUE(capture.Contains(log::Level::Info, "is rebuilt"));
  store->SetString("SaveDatas", "later");
  EXPECT_FALSE(store->LastWriteFailed());
  EXPECT_EQ(store->GetString("SaveDatas"), "later");
}

// A row that cannot be read and cannot be mended: its key takes no writes
// for the rest of the run (a second row would bury it); other keys do.
TEST(SqliteStoreMend, AKeyWhoseRowCannotBeReadIsNotWrittenOver) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  MakeStore(file);
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  Exec(file, "PRAGMA wal_checkpoint(TRUNCATE)");
  // The row's record header claims a value longer than the row.
  PatchPage(file, RootPage(file, "prefs"), std::string("\x03\x1f\x1dSaveDatas", 12),
            std::string("\x03\x1f\x7fSaveDatas", 12));
  Exec(file, "INSERT INTO other VALUES(1)");

  log::Capture capture;
  EXPECT_EQ(store->GetString("SaveDatas"), std::nullopt);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "is not written again until"));
  store->SetString("SaveDatas", "defaults");
  EXPECT_TRUE(store->LastWriteFailed());
  EXPECT_TRUE(capture.Contains(log::Level::Error, "cannot write key \"SaveDatas\""));
  store->SetString("LocalSaveDatas", "changed");
  EXPECT_FALSE(store->LastWriteFailed());
  EXPECT_EQ(store->GetString("LocalSaveDatas"), "changed");
}

TEST(SqliteStoreMend, AStoreThatHoldsNothingSaysSo) {
  TempDir dir;
  const struct {
    const char* name;
    std::string sql;  // empty: an empty file
  } cases[] = {{"empty file", ""},
               {"no prefs table", "CREATE TABLE other(x);"},
               {"empty prefs table", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / (std::string(c.name) + ".db");
    if (c.sql.empty()) {
      WriteFileBytes(file, "");
    } else {
      Exec(file, c.sql);
    }
    log::Capture capture;
    ASSERT_NE(SqliteKeyValueStore::Open(file), nullptr);
    EXPECT_EQ(capture.Count(log::Level::Warning, "a fresh game starts"), 1u);
  }
  log::Capture capture;
  ASSERT_NE(SqliteKeyValueStore::Open(dir / "new.db"), nullptr);  // a first start: no line
  EXPECT_EQ(capture.Count(log::Level::Warning, "a fresh game starts"), 0u);
}

TEST(SqliteStoreMend, TheWriteAheadLogStaysShortOverManyCommits) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  uintmax_t largest = 0;
  for (int i = 0; i < 3000; ++i) {
    store->BeginWrites();
    store->SetString("SaveDatas", std::string(1500, 'a' + i % 26) + std::to_string(i));
    store->SetString("LocalSaveDatas", std::to_string(i));
    ASSERT_TRUE(store->CommitWrites());
    largest = std::max(largest, fs::file_size(dir / "prefs.db-wal"));
  }
  EXPECT_LT(largest, 256u * 1024u);
  store.reset();
  auto reopened = SqliteKeyValueStore::Open(file);
  EXPECT_EQ(reopened->GetString("LocalSaveDatas"), "2999");
}

TEST(SqliteStoreMend, AGroupIsOneCommitOrNone) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  store->SetString("SaveDatas", "old");
  store->SetString("LocalSaveDatas", "old");
  // Another connection holds the write lock: the group fails whole.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    log::Capture capture;
    store->BeginWrites();
    store->SetString("SaveDatas", "new");
    store->SetString("LocalSaveDatas", "new");
    EXPECT_FALSE(store->CommitWrites());
    EXPECT_TRUE(store->LastWriteFailed());
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(store->GetString("SaveDatas"), "old");
  EXPECT_EQ(store->GetString("LocalSaveDatas"), "old");
  store->BeginWrites();
  store->SetString("SaveDatas", "new");
  store->SetString("LocalSaveDatas", "new");
  EXPECT_TRUE(store->CommitWrites());
  EXPECT_EQ(store->GetString("SaveDatas"), "new");
  EXPECT_EQ(store->GetString("LocalSaveDatas"), "new");
}

}  // namespace
}  // namespace engine
