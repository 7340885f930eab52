#include "engine/store/sqlite_key_value_store.h"

#include "engine/base/log.h"
#include "engine/base/log_excerpt.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

// How long a write waits for another connection's lock before it fails.
constexpr int kBusyTimeoutMs = 200;

// SQLite finds these files by the database's name, so they must be renamed together with it.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

// Unreadable lets Open replace the file; Unavailable, such as a lock or a missing permission,
// leaves it where it is, because its contents may be intact.
enum class Outcome { Opened, Unreadable, Unavailable };

// The low byte of an extended code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff
// gives 11, SQLITE_CORRUPT.
bool MeansUnreadable(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// The connection's message when it describes `code`, else SQLite's generic
// text for the code.
std::string ErrorText(sqlite3* db, int code) {
  if (db && sqlite3_extended_errcode(db) == code) return sqlite3_errmsg(db);
  return sqlite3_errstr(code);
}

// SQLite reads a null pointer as SQL NULL; an empty view must stay an empty
// text.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must outlive the
  // step. Callers step and clear the bindings before they return.
  return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", static_cast<sqlite3_uint64>(text.size()),
                             SQLITE_STATIC, SQLITE_UTF8);
}

// Column `index` of `row` with its kind; nothing for SQL NULL.
std::optional<StoredValue> ColumnValue(sqlite3_stmt* row, int index) {
  // SQLite returns a null pointer for a blob of length zero, which becomes an empty string here.
  // The pointer is fetched before the length, the order SQLite asks for.
  const auto bytes = [&] {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(row, index));
    return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(row, index))) : std::string();
  };
  // The type is asked for before any column is read as text or blob, since a conversion would
  // leave it undefined.
  switch (sqlite3_column_type(row, index)) {
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, index));
      // The length comes from SQLite, not from a terminator, so a text with an embedded zero byte
      // is copied whole.
      return StoredValue{StoredValue::Kind::Text,
                         text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, index))) : ""};
    }
    case SQLITE_INTEGER:
      return StoredValue{StoredValue::Kind::Integer, {}, sqlite3_column_int64(row, index)};
    case SQLITE_FLOAT:
      return StoredValue{StoredValue::Kind::Real, {}, 0, sqlite3_column_double(row, index)};
    case SQLITE_BLOB:
      return StoredValue{StoredValue::Kind::Blob, bytes()};
    default:
      return std::nullopt;
  }
}

int BindValue(sqlite3_stmt* statement, int index, const StoredValue& value) {
  switch (value.kind) {
    case StoredValue::Kind::Text:
      return BindText(statement, index, value.bytes);
    case StoredValue::Kind::Integer:
      return sqlite3_bind_int64(statement, index, value.integer);
    case StoredValue::Kind::Real:
      return sqlite3_bind_double(statement, index, value.real);
    case StoredValue::Kind::Blob:
      // A string's data pointer is not null even when empty, so an empty blob stays a blob and
      // does not become SQL NULL.
      return sqlite3_bind_blob64(statement, index, value.bytes.data(), static_cast<sqlite3_uint64>(value.bytes.size()),
                                 SQLITE_STATIC);
  }
  // Reached only for an out-of-range kind; FinishWrite then reports a failed write without running
  // the statement.
  return SQLITE_MISUSE;
}

// Appends to the file name itself, with no separator: "prefs.db" and "-wal" give "prefs.db-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &utc);
  return text.data();
}

// Looks at the entry itself without following a link, so a dangling link also counts as a taken
// name. A path that cannot be examined counts as absent.
bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found && !ignored;
}

// Renames `file` and its companion files to one free name carrying the time.
// Returns the new name of `file`, or nothing (logged) when a rename failed;
// nothing is ever deleted.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
  const std::filesystem::path stem = WithSuffix(file, ".unreadable-" + UtcStamp());
  std::filesystem::path aside = stem;
  // A name is free only if neither it nor any companion name is taken, because a rename would
  // replace an existing file. The stem is tried first, then the stem with "-2", "-3" and so on.
  for (int n = 2; std::any_of(kCompanionSuffixes.begin(), kCompanionSuffixes.end(),
                              [&](const char* s) { return Exists(WithSuffix(aside, s)); }) ||
                  Exists(aside);
       ++n) {
    aside = WithSuffix(stem, fmt::format("-{}", n));
  }
  std::error_code error;
  // The database goes first: if this fails, nothing has moved yet and the set is still together.
  std::filesystem::rename(file, aside, error);
  if (error) {
    log::Error("KeyValueStore: cannot move unreadable {} to {}: {}", file.string(), aside.string(), error.message());
    return std::nullopt;
  }
  for (const char* suffix : kCompanionSuffixes) {
    const std::filesystem::path from = WithSuffix(file, suffix);
    if (!Exists(from)) continue;
    const std::filesystem::path to = WithSuffix(aside, suffix);
    std::filesystem::rename(from, to, error);
    if (error) {
      // A journal left beside a fresh database could be replayed into it.
      log::Error("KeyValueStore: cannot move {} to {}: {}", from.string(), to.string(), error.message());
      return std::nullopt;
    }
  }
  return aside;
}

// Runs a statement that yields at most a first row of one text column.
int QueryText(sqlite3* db, const char* sql, std::string* first) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      if (first) {
        const auto* text = sqlite3_column_text(statement, 0);
        *first = text ? reinterpret_cast<const char*>(text) : "";
      }
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  // Finalizing a null statement, as left by a failed prepare, does nothing.
  sqlite3_finalize(statement);
  return rc;
}

// Checks that `prefs`, when present, has exactly the columns this store
// writes.
int CheckTable(sqlite3* db, bool* present, std::string* problem) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  struct Column {
    std::string name, type;
    int pk;
  };
  std::vector<Column> columns;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    // In table_info's result column 1 is the name, column 2 the declared type and column 5 the
    // place in the primary key, counted from 1, or 0 for a column outside it.
    const auto* name = sqlite3_column_text(statement, 1);
    const auto* type = sqlite3_column_text(statement, 2);
    columns.push_back({name ? reinterpret_cast<const char*>(name) : "", type ? reinterpret_cast<const char*>(type) : "",
                       sqlite3_column_int(statement, 5)});
  }
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) return rc;
  *present = !columns.empty();
  // The value column must have no declared type, because SQLite then keeps each value's kind as
  // bound. A type could convert it: an INTEGER column would turn the text "12" into a number.
  const bool expected = columns.size() == 2 && columns[0].name == "key" && columns[0].type == "TEXT" &&
                        columns[0].pk == 1 && columns[1].name == "value" && columns[1].type.empty() &&
                        columns[1].pk == 0;
  if (*present && !expected) {
    *problem = "table prefs has another layout";
    return SQLITE_FORMAT;
  }
  return SQLITE_OK;
}

}  // namespace

namespace {

// The complaints of a full integrity check (at most `limit`), or the error
// that stopped it.
std::vector<std::string> IntegrityComplaints(sqlite3* db, int* rc_out) {
  std::vector<std::string> complaints;
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(20)", -1, &statement, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(statement, 0);
    std::string line = text ? reinterpret_cast<const char*>(text) : "";
    if (line != "ok") complaints.push_back(std::move(line));
    rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  *rc_out = rc == SQLITE_DONE ? SQLITE_OK : rc;
  return complaints;
}

// True when every complaint is about an index's entries, which REINDEX
// rebuilds from the rows; not about pages, the free list or the rows.
bool OnlyIndexEntries(const std::vector<std::string>& complaints) {
  static constexpr std::string_view kIndexOnly[] = {" missing from index ", "wrong # of entries in index "};
  for (const std::string& line : complaints) {
    bool index_only = false;
    for (std::string_view marker : kIndexOnly) index_only = index_only || line.find(marker) != std::string::npos;
    if (!index_only) return false;
  }
  return !complaints.empty();
}

}  // namespace

std::string SqliteKeyValueStore::CheckAndMend(sqlite3* db, const std::filesystem::path& file) {
  int rc = SQLITE_OK;
  std::vector<std::string> complaints = IntegrityComplaints(db, &rc);
  if (rc != SQLITE_OK) return ErrorText(db, rc);
  if (complaints.empty()) return {};
  if (!OnlyIndexEntries(complaints)) return complaints.front();
  log::Error("KeyValueStore: the key index of {} does not match its rows ({}); rebuilding it", file.string(),
             log::Excerpt(complaints.front()));
  rc = sqlite3_exec(db, "REINDEX", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return "rebuilding the key index failed: " + ErrorText(db, rc);
  complaints = IntegrityComplaints(db, &rc);
  if (rc != SQLITE_OK) return ErrorText(db, rc);
  if (!complaints.empty()) return complaints.front();
  log::Info("KeyValueStore: the key index of {} is rebuilt; every row reads again", file.string());
  return {};
}

// The result of one TryOpen. `store` is set only for Opened, and `reason` only for the other
// outcomes.
struct SqliteKeyValueStore::Attempt {
  std::unique_ptr<SqliteKeyValueStore> store;
  Outcome outcome = Outcome::Unavailable;
  std::string reason;
};

// Takes ownership of the connection. The statements come later, from Prepare.
SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path file, sqlite3* db) : _file(std::move(file)), _db(db) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  _checkpointer.reset();
  if (_inGroup) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
  for (sqlite3_stmt* statement : {_select, _upsert, _delete, _begin, _commit, _rollback}) sqlite3_finalize(statement);
  if (sqlite3_close(_db) != SQLITE_OK) {
    log::Error("KeyValueStore: closing {} failed: {}", _file.string(), sqlite3_errmsg(_db));
    sqlite3_close_v2(_db);
  }
}

bool SqliteKeyValueStore::Prepare() {
  const unsigned flags = SQLITE_PREPARE_PERSISTENT;
  // The upsert changes an existing row in place: INSERT OR REPLACE would
  // delete it and insert a new one, rewriting the key index on every save.
  const auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(_db, sql, -1, flags, statement, nullptr) == SQLITE_OK;
  };
  return prepare("SELECT value FROM prefs WHERE key = ?1", &_select) &&
         prepare("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                 &_upsert) &&
         prepare("DELETE FROM prefs WHERE key = ?1", &_delete) && prepare("BEGIN IMMEDIATE", &_begin) &&
         prepare("COMMIT", &_commit) && prepare("ROLLBACK", &_rollback);
}

SqliteKeyValueStore::Attempt SqliteKeyValueStore::TryOpen(const std::filesystem::path& file) {
  Attempt attempt;
  const bool existed = Exists(file);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    attempt.outcome = MeansUnreadable(rc) ? Outcome::Unreadable : Outcome::Unavailable;
    attempt.reason = ErrorText(db, rc);
    sqlite3_close(db);
    return attempt;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Until the file has proved readable, closing must not checkpoint: that
  // would write a -wal file's pages into a damaged database and delete the
  // -wal, destroying what a recovery could still use.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The store takes ownership of `db` at once, so every early return closes it.
  attempt.store.reset(new SqliteKeyValueStore(file, db));

  // Read-only checks first, so that a file found unreadable is moved aside
  // exactly as it was.
  std::string problem = CheckAndMend(db, file);
  if (!problem.empty()) {
    problem = "integrity check failed: " + problem;
    rc = SQLITE_CORRUPT;
  }
  bool has_table = false;
  if (rc == SQLITE_OK) rc = CheckTable(db, &has_table, &problem);
  if (rc == SQLITE_OK && existed) {
    if (!has_table) {
      log::Warning("KeyValueStore: {} holds no stored values (an empty file or no prefs table); a fresh game starts",
                   file.string());
    } else {
      std::string rows;
      if (QueryText(db, "SELECT count(*) FROM prefs", &rows) == SQLITE_OK && rows == "0") {
        log::Warning("KeyValueStore: {} holds no stored values (its prefs table is empty); a fresh game starts",
                     file.string());
      }
    }
  }
  // Only a file with no pages yet takes a page size (before WAL is set).
  if (rc == SQLITE_OK && !has_table) {
    rc = sqlite3_exec(db, fmt::format("PRAGMA page_size={}", kNewFilePageSize).c_str(), nullptr, nullptr, nullptr);
  }
  std::string mode;
  if (rc == SQLITE_OK) rc = QueryText(db, "PRAGMA journal_mode=WAL", &mode);
  if (rc == SQLITE_OK && mode != "wal") {
    log::Warning("KeyValueStore: {} stays in journal mode {}: WAL is not available", file.string(), mode);
  }
  // WAL with NORMAL sync: each commit is atomic and survives a crash of the
  // game; only the last commits before a power loss can be lost.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_exec(db, fmt::format("PRAGMA journal_size_limit={}", kJournalSizeLimit).c_str(), nullptr, nullptr,
                      nullptr);
  }
  if (rc == SQLITE_OK && !has_table) {
    rc = sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK && !attempt.store->Prepare()) rc = sqlite3_errcode(db);
  if (rc != SQLITE_OK) {
    attempt.outcome = MeansUnreadable(rc) ? Outcome::Unreadable : Outcome::Unavailable;
    attempt.reason = problem.empty() ? ErrorText(db, rc) : problem;
    attempt.store.reset();
    return attempt;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // Replaces SQLite's automatic checkpoint, which would run inside a save.
  if (mode == "wal") {
    attempt.store->_checkpointer = std::make_unique<WalCheckpointer>(file);
    sqlite3_wal_hook(db, &SqliteKeyValueStore::OnWalCommit, attempt.store.get());
  }
  attempt.outcome = Outcome::Opened;
  return attempt;
}

// Returns null when no store can be opened, and the caller then chooses its fallback. The failed
// attempt has already closed its connection, so salvaging and renaming work on a file this store
// no longer holds open.
std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::filesystem::path& file) {
  Attempt attempt = TryOpen(file);
  if (attempt.outcome == Outcome::Unreadable) {
    // Rows often survive damage elsewhere in the file (an index page, the
    // free list): copy what still reads before the file goes aside.
    const std::vector<SalvagedRow> rows = Salvage(file);
    // Kept because the second attempt overwrites the first one's reason.
    const std::string reason = attempt.reason;
    std::optional<std::filesystem::path> aside = MoveAside(file);
    // With the unreadable file still in place, or a companion left behind, opening again could
    // touch what should be preserved.
    if (!aside) return nullptr;
    attempt = TryOpen(file);
    size_t copied = 0;
    if (attempt.outcome == Outcome::Opened) copied = attempt.store->CopyIn(rows);
    std::string keys;
    // CopyIn copies all rows or none, so this lists either each key or nothing: keys "a" and "b"
    // give "a, b".
    for (size_t i = 0; i < rows.size() && i < copied; ++i) keys += (i == 0 ? "" : ", ") + rows[i].key;
    log::Error(
        "KeyValueStore: {} cannot be read as a store ({}); moved it to {} and started a fresh store holding "
        "the {} rows still readable from it{}",
        file.string(), reason, aside->string(), copied, copied == 0 ? std::string() : " (" + log::Excerpt(keys) + ")");
  }
  // Catches both a first attempt that was Unavailable and a second one that failed on the fresh
  // file.
  if (attempt.outcome != Outcome::Opened) {
    log::Error("KeyValueStore: cannot open {}: {}", file.string(), attempt.reason);
    return nullptr;
  }
  return std::move(attempt.store);
}

// Collects what still reads and treats errors as the end of a pass, so the result may be partial
// or empty. Each key appears once.
std::vector<SqliteKeyValueStore::SalvagedRow> SqliteKeyValueStore::Salvage(const std::filesystem::path& file) {
  std::vector<SalvagedRow> rows;
  sqlite3* db = nullptr;
  // Without the CREATE flag a file that has vanished fails here instead of being made anew.
  if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return rows;
  }
  // Nothing may be written into the damaged file, not even a checkpoint.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_exec(db, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
  std::set<std::string, std::less<>> seen;
  // The table itself, never the (possibly damaged) key index; forwards and
  // then backwards, so rows on both sides of a damaged page are reached.
  for (const char* sql : {"SELECT key, value FROM prefs NOT INDEXED ORDER BY rowid",
                          "SELECT key, value FROM prefs NOT INDEXED ORDER BY rowid DESC"}) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
      sqlite3_finalize(statement);
      continue;
    }
    // Any code but SQLITE_ROW ends the pass, damage included. With rows a, b, a damaged page, then
    // d, e, the first pass yields a, b and the second e, d.
    while (sqlite3_step(statement) == SQLITE_ROW) {
      if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) continue;
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      std::string name(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
      std::optional<StoredValue> value = ColumnValue(statement, 1);
      // The value is tested first, so a NULL row does not mark its key as seen. The set drops rows
      // that both passes reach.
      if (!value || !seen.insert(name).second) continue;
      rows.push_back({std::move(name), std::move(*value)});
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return rows;
}

// Returns the number of rows stored, which is either the full count or 0.
size_t SqliteKeyValueStore::CopyIn(const std::vector<SalvagedRow>& rows) {
  if (rows.empty()) return 0;
  // One transaction: the fresh store holds all the rows or none.
  if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return 0;
  for (const SalvagedRow& row : rows) {
    // SetValue reports failure only through the flag, so the flag is checked after each row,
    // before the next write can clear it.
    SetValue(row.key, row.value);
    if (_lastWriteFailed) {
      sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
      return 0;
    }
  }
  if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    log::Error("KeyValueStore: cannot copy the readable rows into {}: {}", _file.string(), sqlite3_errmsg(_db));
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return 0;
  }
  return rows.size();
}

template <typename Read>
bool SqliteKeyValueStore::Lookup(std::string_view key, Read&& read) const {
  for (int attempt = 0;; ++attempt) {
    bool found = false;
    int rc = BindText(_select, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW) found = read(_select);
    const std::string error = rc == SQLITE_ROW || rc == SQLITE_DONE ? std::string() : ErrorText(_db, rc);
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
    if (error.empty()) return found;
    log::Error("KeyValueStore: cannot read key \"{}\" from {}: {}", key, _file.string(), error);
    // Once mended, the read is tried again.
    if (attempt == 0 && (rc & 0xff) == SQLITE_CORRUPT && !_inGroup && CheckAndMend(_db, _file).empty()) continue;
    BlockKey(key);
    return false;
  }
}

void SqliteKeyValueStore::BlockKey(std::string_view key) const {
  if (_blockedKeys.insert(std::string(key)).second) {
    log::Error("KeyValueStore: key \"{}\" is not written again until {} is mended (at the next start)", key,
               _file.string());
  }
}

bool SqliteKeyValueStore::RefuseBlockedKey(std::string_view key) {
  if (!_blockedKeys.contains(key)) return false;
  log::Error("KeyValueStore: cannot write key \"{}\": its stored value could not be read and is kept as it is", key);
  _lastWriteFailed = true;
  return true;
}

std::optional<std::string> SqliteKeyValueStore::GetString(std::string_view key) const {
  std::optional<std::string> result;
  Lookup(key, [&](sqlite3_stmt* row) {
    const int type = sqlite3_column_type(row, 0);
    // The stored kind is checked instead of letting SQLite convert, so an integer 5 is not read as
    // "5". SQL NULL counts as absent and logs nothing.
    if (type != SQLITE_TEXT) {
      if (type != SQLITE_NULL) log::Warning("KeyValueStore: key \"{}\" holds no text", key);
      return false;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    result.emplace(text, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    return true;
  });
  return result;
}

std::optional<int64_t> SqliteKeyValueStore::GetInt(std::string_view key) const {
  std::optional<int64_t> result;
  Lookup(key, [&](sqlite3_stmt* row) {
    const int type = sqlite3_column_type(row, 0);
    // No conversion here either: a text "5" or a real 5.0 gives no value.
    if (type != SQLITE_INTEGER) {
      if (type != SQLITE_NULL) log::Warning("KeyValueStore: key \"{}\" holds no integer", key);
      return false;
    }
    result = sqlite3_column_int64(row, 0);
    return true;
  });
  return result;
}

std::optional<StoredValue> SqliteKeyValueStore::GetValue(std::string_view key) const {
  std::optional<StoredValue> result;
  Lookup(key, [&](sqlite3_stmt* row) {
    result = ColumnValue(row, 0);
    return result.has_value();
  });
  return result;
}

void SqliteKeyValueStore::SetValue(std::string_view key, const StoredValue& value) {
  if (RefuseBlockedKey(key)) return;
  int rc = BindText(_upsert, 1, key);
  if (rc == SQLITE_OK) rc = BindValue(_upsert, 2, value);
  FinishWrite(_upsert, key, rc);
}

// Asks only whether the row exists, whatever its value.
bool SqliteKeyValueStore::HasKey(std::string_view key) const {
  return Lookup(key, [](sqlite3_stmt*) { return true; });
}

int SqliteKeyValueStore::OnWalCommit(void* self, sqlite3* db, const char* schema, int frames) {
  auto* store = static_cast<SqliteKeyValueStore*>(self);
  if (frames >= kInlineCheckpointFrames) {
    sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  } else if (frames >= kCheckpointFrames && store->_checkpointer) {
    store->_checkpointer->Request();
  }
  return SQLITE_OK;
}

void SqliteKeyValueStore::BeginWrites() {
  if (_inGroup) {
    log::Error("KeyValueStore: BeginWrites inside a group; the writes join the open group");
    return;
  }
  _inGroup = true;
  _groupFailed = false;
  const int rc = sqlite3_step(_begin);
  sqlite3_reset(_begin);
  if (rc != SQLITE_DONE) {
    _groupFailed = true;
    log::Error("KeyValueStore: cannot start a transaction on {}: {}", _file.string(), ErrorText(_db, rc));
  }
}

bool SqliteKeyValueStore::CommitWrites() {
  if (!_inGroup) {
    log::Error("KeyValueStore: CommitWrites without BeginWrites");
    return !_lastWriteFailed;
  }
  _inGroup = false;
  if (!_groupFailed) {
    const int rc = sqlite3_step(_commit);
    sqlite3_reset(_commit);
    if (rc != SQLITE_DONE) {
      _groupFailed = true;
      log::Error("KeyValueStore: cannot commit to {}: {}", _file.string(), ErrorText(_db, rc));
    }
  }
  // A failed statement may already have ended the transaction.
  if (_groupFailed && !sqlite3_get_autocommit(_db)) {
    sqlite3_step(_rollback);
    sqlite3_reset(_rollback);
  }
  _lastWriteFailed = _groupFailed;
  return !_groupFailed;
}

// If SQLite cannot answer, the file counts as unmoved and the write goes ahead.
bool SqliteKeyValueStore::FileHasMoved() const {
  int moved = 0;
  return sqlite3_file_control(_db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

void SqliteKeyValueStore::FinishWrite(sqlite3_stmt* statement, std::string_view key, int bind_result) {
  // In WAL mode SQLite goes on writing to a database file that has been
  // deleted or renamed, and nothing would ever read those writes again.
  if (FileHasMoved()) {
    _lastWriteFailed = true;
    log::Error("KeyValueStore: cannot write key \"{}\": {} has been removed or replaced", key, _file.string());
  } else {
    // A group that has failed already takes no more writes: they would
    // commit on their own.
    const bool lost_group = _inGroup && _groupFailed;
    int rc = bind_result;
    if (rc == SQLITE_OK && !lost_group) rc = sqlite3_step(statement);
    _lastWriteFailed = lost_group || rc != SQLITE_DONE;
    if (_lastWriteFailed && !lost_group) {
      log::Error("KeyValueStore: cannot write key \"{}\" to {}: {}", key, _file.string(), ErrorText(_db, rc));
    }
  }
  if (_inGroup && _lastWriteFailed) _groupFailed = true;
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
  if (RefuseBlockedKey(key)) return;
  int rc = BindText(_upsert, 1, key);
  if (rc == SQLITE_OK) rc = BindText(_upsert, 2, value);
  FinishWrite(_upsert, key, rc);
}

void SqliteKeyValueStore::SetInt(std::string_view key, int64_t value) {
  if (RefuseBlockedKey(key)) return;
  int rc = BindText(_upsert, 1, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int64(_upsert, 2, value);
  FinishWrite(_upsert, key, rc);
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
  if (RefuseBlockedKey(key)) return;
  FinishWrite(_delete, key, BindText(_delete, 1, key));
}

}  // namespace engine
