#pragma once
// The persistent key-value store: one SQLite table
// `prefs(key TEXT PRIMARY KEY, value)` in WAL mode. Every write outside a
// group (BeginWrites/CommitWrites) is its own committed transaction; a group
// is one transaction. Writes go through kept prepared statements with bound
// parameters and update a row in place (its key index entry stays as it is).
// Strings are stored as TEXT and integers as INTEGER, so a value read as the
// other kind gives nothing.
//
// The write-ahead log is kept short: no checkpoint runs inside a commit;
// after a commit that leaves more than kCheckpointFrames frames in the log a
// WalCheckpointer thread copies them back, and the log file is trimmed to
// kJournalSizeLimit when it starts over.

#include "engine/store/key_value_store.h"
#include "engine/store/wal_checkpointer.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteKeyValueStore final : public IKeyValueStore {
 public:
  // Frames in the log after a commit that ask for a checkpoint.
  static constexpr int kCheckpointFrames = 16;
  // Frames after which the commit checkpoints itself, should the
  // checkpointer fall behind: the log's hard bound.
  static constexpr int kInlineCheckpointFrames = 48;
  // Bytes the log file is trimmed to when it starts over.
  static constexpr int64_t kJournalSizeLimit = 64 * 1024;
  // Page size of a store file made from scratch. A commit writes each page
  // it changes whole to the log: 2 KB pages still hold a save container of
  // up to about 2 KB in one page (no overflow pages to rewrite when its
  // length changes), so a save writes one 2 KB page. Files made with
  // another size keep theirs.
  static constexpr int kNewFilePageSize = 2048;

  // Opens the store in `file`, creating it when absent. The whole file is
  // checked first (every page, and the key index against the rows); when
  // only the key index is damaged it is rebuilt in place. A file that exists
  // but cannot be read as a store (not a database, corrupt, another table
  // layout) is renamed aside with a timestamp, together with its -wal/-shm/-journal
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
  void BeginWrites() override;
  bool CommitWrites() override;

  const std::filesystem::path& File() const { return _file; }

 private:
  struct Attempt;
  struct SalvagedRow {
    std::string key;
    StoredValue value;
  };
  static Attempt TryOpen(const std::filesystem::path& file);
  // Rebuilds the key index when the full check finds only it damaged; the
  // check's first complaint otherwise (empty when the file is sound).
  static std::string CheckAndMend(sqlite3* db, const std::filesystem::path& file);
  // After a read of `key` failed for good: `key` is written no more in this
  // run, so the row that could not be read is not buried under a second one.
  void BlockKey(std::string_view key) const;
  // True (logged, recorded as a failed write) when `key` may not be written.
  bool RefuseBlockedKey(std::string_view key);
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
  // SQLite's commit hook in WAL mode: asks for a checkpoint when the log has
  // grown past kCheckpointFrames.
  static int OnWalCommit(void* self, sqlite3* db, const char* schema, int frames);

  std::filesystem::path _file;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _select = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
  bool _lastWriteFailed = false;
  // Keys whose read failed and could not be mended.
  mutable std::set<std::string, std::less<>> _blockedKeys;
  bool _inGroup = false;
  bool _groupFailed = false;
  // Declared last: stopped before the connection closes.
  std::unique_ptr<WalCheckpointer> _checkpointer;
};

}  // namespace engine
