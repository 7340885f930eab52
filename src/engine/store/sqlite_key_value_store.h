#pragma once
// The persistent key-value store: one SQLite table
// `prefs(key TEXT PRIMARY KEY, value)` in WAL mode. Every write is its own
// committed transaction through a kept prepared statement with bound
// parameters. Strings are stored as TEXT and integers as INTEGER, so a value
// read as the other kind gives nothing.

#include "engine/store/key_value_store.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteKeyValueStore final : public IKeyValueStore {
 public:
  // Opens the store in `file`, creating it when absent. A file that exists but
  // cannot be read as a store (not a database, corrupt, another table layout)
  // is renamed aside with a timestamp, together with its -wal/-shm/-journal
  // files, and a fresh store takes its place, holding every row that could
  // still be read from the damaged file; one error names both paths and the
  // keys recovered.
  // Returns nullptr (logged as an error) when no store can be opened there.
  static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& file);

  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  std::optional<std::string> GetString(std::string_view key) const override;
  void SetString(std::string_view key, std::string_view value) override;
  std::optional<int64_t> GetInt(std::string_view key) const override;
  void SetInt(std::string_view key, int64_t value) override;
  bool HasKey(std::string_view key) const override;
  std::optional<StoredValue> GetValue(std::string_view key) const override;
  void SetValue(std::string_view key, const StoredValue& value) override;
  void DeleteKey(std::string_view key) override;
  bool LastWriteFailed() const override { return _lastWriteFailed; }
  bool IsPersistent() const override { return true; }

  const std::filesystem::path& File() const { return _file; }

 private:
  struct Attempt;
  struct SalvagedRow {
    std::string key;
    StoredValue value;
  };
  static Attempt TryOpen(const std::filesystem::path& file);
  // The rows of `file`'s table that can still be read, first of each key.
  static std::vector<SalvagedRow> Salvage(const std::filesystem::path& file);
  // Writes `rows` in one transaction; how many were written (0 on failure).
  size_t CopyIn(const std::vector<SalvagedRow>& rows);

  SqliteKeyValueStore(std::filesystem::path file, sqlite3* db);
  bool Prepare();
  // Runs the lookup for `key`; calls `read` with the statement when a row
  // was found. Returns false when there is no row or the read failed.
  template <typename Read>
  bool Lookup(std::string_view key, Read&& read) const;
  // Steps a bound write statement to completion and resets it; logs and
  // records a failure.
  void FinishWrite(sqlite3_stmt* statement, std::string_view key, int bind_result);
  bool FileHasMoved() const;

  std::filesystem::path _file;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _select = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  bool _lastWriteFailed = false;
};

}  // namespace engine
