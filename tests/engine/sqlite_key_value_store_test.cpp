// The on-disk store: durability of each write, recovery from unreadable
// files, and write failures that must never pass for success.
#include "engine/store/sqlite_key_value_store.h"

#include "engine/base/log.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test_support::ReadFileBytes;
using test_support::TempDir;
using test_support::WriteFileBytes;

// A second, raw connection to a database file, as another program would
// open it.
class RawDb {
 public:
  explicit RawDb(const fs::path& file) {
    // SQLite usually hands back a handle even when opening fails, so the destructor closes it in
    // both cases; closing null does nothing.
    if (sqlite3_open(file.string().c_str(), &_db) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
  }
  ~RawDb() { sqlite3_close(_db); }
  void Exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
    // The message is allocated by SQLite and must be freed by it. After a success the pointer is
    // still null, which is allowed.
    sqlite3_free(error);
  }
  // Gives the first column of the first row, or "<no row>" when the query fails or finds nothing.
  // The text is copied before the statement is finalized, because SQLite's pointer dies with it.
  std::string Text(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string result = "<no row>";
    if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return result;
  }

 private:
  sqlite3* _db = nullptr;
};

// Finds the main files that a recovery has set aside. The whole name must match, so a "-wal" file
// kept beside one is not counted. The optional last number tells apart copies made within the same
// second.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
  static const std::regex name(R"(prefs\.db\.unreadable-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
  }
  // Directory iteration has no fixed order.
  std::sort(found.begin(), found.end());
  return found;
}

// Bytes of a real SQLite database made by `sql`, in rollback-journal mode so
// that everything is in the one file.
std::string DatabaseBytes(const fs::path& scratch, const std::string& sql) {
  {
    // The connection closes at the end of this block, before the bytes are read. The scratch file
    // is then removed so that the next call can use the same name and create its table anew.
    RawDb db(scratch);
    db.Exec(sql);
  }
  std::string bytes = ReadFileBytes(scratch);
  fs::remove(scratch);
  return bytes;
}

// Reads the file through a plain connection, so the layout is checked without the store's own
// code. The value column has no declared type, so SQLite converts nothing and typeof shows exactly
// what was bound: text for a string, integer for an int.
TEST(SqliteKeyValueStore, PersistsInTheDocumentedLayout) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  {
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsPersistent());
    store->SetString("SaveDatas", "{}");
    store->SetInt("PrivacyAccepted", 1);
  }
  {
    RawDb raw(file);
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.Text("SELECT sql FROM sqlite_schema WHERE name = 'prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)");
    EXPECT_EQ(raw.Text("SELECT typeof(value) FROM prefs WHERE key = 'SaveDatas'"), "text");
    EXPECT_EQ(raw.Text("SELECT typeof(value) FROM prefs WHERE key = 'PrivacyAccepted'"), "integer");
  }
  log::Capture capture;
  auto reopened = SqliteKeyValueStore::Open(file);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetString("SaveDatas"), "{}");
  EXPECT_EQ(reopened->GetInt("PrivacyAccepted"), 1);
  EXPECT_TRUE(AsideFiles(dir.Path()).empty());
  EXPECT_EQ(capture.Count(log::Level::Error), 0u);
}

TEST(SqliteKeyValueStore, EachWriteIsOnDiskWhenItReturns) {
  // The copies go to a second folder because the first store stays open. The "-shm" file is not
  // needed: SQLite rebuilds it from the "-wal" file, which may still hold writes not yet moved
  // into the main file.
  TempDir dir;
  TempDir crashed;
  auto store = SqliteKeyValueStore::Open(dir / "prefs.db");
  ASSERT_NE(store, nullptr);
  store->SetString("SaveDatas", "first");
  store->SetString("SaveDatas", "second");
  store->SetInt("PrivacyAccepted", 1);

  // Copy the files while the store is still open, as a killed game would
  // leave them: the copy must hold every write.
  for (const char* name : {"prefs.db", "prefs.db-wal"}) {
    if (fs::exists(dir / name)) fs::copy_file(dir / name, crashed / name);
  }
  auto recovered = SqliteKeyValueStore::Open(crashed / "prefs.db");
  ASSERT_NE(recovered, nullptr);
  EXPECT_EQ(recovered->GetString("SaveDatas"), "second");
  EXPECT_EQ(recovered->GetInt("PrivacyAccepted"), 1);
}

TEST(SqliteKeyValueStore, UnreadableFileIsMovedAsideAndAFreshStoreUsed) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  const std::string valid = DatabaseBytes(dir / "scratch.db",
                                          "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                                          "INSERT INTO prefs VALUES('SaveDatas', '" +
                                              std::string(20000, 's') + "');");
  std::string corrupt = valid;
  // The first 100 bytes are the database header and stay intact, so the file still looks like
  // SQLite; the rest of the first page, which holds the schema, becomes unreadable.
  for (size_t i = 100; i < 4096 && i < corrupt.size(); ++i) corrupt[i] = static_cast<char>(0xA5);

  struct Case {
    const char* name;
    std::string bytes;
    std::string wal;  // a -wal file left beside it, when not empty
  };
  // The last two cases are sound databases whose table does not fit the store, and they are
  // treated like damage. The truncated one keeps the header and nothing else.
  const std::vector<Case> cases = {
      {"not a database", std::string(3000, 't'), "stale wal bytes"},
      {"corrupt schema page", corrupt, ""},
      {"truncated", valid.substr(0, 100), ""},
      {"another table layout", DatabaseBytes(dir / "scratch.db", "CREATE TABLE prefs(a, b, c);"), ""},
      {"key without primary key", DatabaseBytes(dir / "scratch.db", "CREATE TABLE prefs(key TEXT, value);"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Copies from the case before are removed so that exactly one is expected each time.
    for (const fs::path& old : AsideFiles(dir.Path())) fs::remove(old);
    WriteFileBytes(file, c.bytes);
    // SQLite pairs a "-wal" file with a database by name alone. The stale one must therefore move
    // along with its file, or it would lie beside the fresh database.
    if (!c.wal.empty()) WriteFileBytes(dir / "prefs.db-wal", c.wal);

    log::Capture capture;
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("SaveDatas"), std::nullopt);
    store->SetString("SaveDatas", "fresh");
    EXPECT_FALSE(store->LastWriteFailed());
    EXPECT_EQ(store->GetString("SaveDatas"), "fresh");

    const std::vector<fs::path> aside = AsideFiles(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    // EXPECT_TRUE on the comparison keeps a failure from printing thousands of raw bytes.
    EXPECT_TRUE(ReadFileBytes(aside[0]) == c.bytes) << "the moved file differs from the original";
    if (!c.wal.empty()) {
      EXPECT_TRUE(ReadFileBytes(aside[0].string() + "-wal") == c.wal) << "the -wal file was not kept";
    }
    ASSERT_EQ(capture.Count(log::Level::Error), 1u);
    const std::string& text = capture.Entries().back().text;
    EXPECT_NE(text.find(file.string() + " cannot be read"), std::string::npos) << text;
    EXPECT_NE(text.find(aside[0].string()), std::string::npos) << text;

    // Closing and opening once more shows that the fresh file is sound: the value is still there
    // and no second copy is set aside.
    store.reset();
    auto again = SqliteKeyValueStore::Open(file);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetString("SaveDatas"), "fresh");
    EXPECT_EQ(AsideFiles(dir.Path()).size(), 1u);
    again.reset();
    fs::remove(file);
    // Removing a file that is not there is no error, so it does not matter whether closing has
    // already deleted these two.
    fs::remove(dir / "prefs.db-wal");
    fs::remove(dir / "prefs.db-shm");
  }
}

TEST(SqliteKeyValueStore, ValuesOfEveryKindKeepTheirKind) {
  TempDir dir;
  const std::vector<StoredValue> values = {
      {StoredValue::Kind::Text, "text"},
      {StoredValue::Kind::Integer, {}, -42},
      {StoredValue::Kind::Real, {}, 0, 2.5},
      {StoredValue::Kind::Blob, std::string("b\0l\xffob", 6)},
  };
  {
    auto store = SqliteKeyValueStore::Open(dir / "prefs.db");
    ASSERT_NE(store, nullptr);
    // This store closes at the end of the block, so the values below are read back from disk and
    // not from memory.
    for (size_t i = 0; i < values.size(); ++i) store->SetValue("k" + std::to_string(i), values[i]);
  }
  auto store = SqliteKeyValueStore::Open(dir / "prefs.db");
  ASSERT_NE(store, nullptr);
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(store->GetValue("k" + std::to_string(i)), values[i]) << i;
  EXPECT_EQ(store->GetValue("absent"), std::nullopt);
  EXPECT_EQ(store->GetString("k3"), std::nullopt);  // a blob is no text
}

// Random bytes over the key index: the integrity check fails, but every row
// of the table still reads, and all of them reach the fresh store.
TEST(SqliteKeyValueStore, ReadableRowsOfADamagedFileAreCopiedIntoTheFreshStore) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  std::string sql =
      "PRAGMA page_size=4096; CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
      "INSERT INTO prefs VALUES('SaveDatas', '{\"SaveDatas\": {}}'), ('PrivacyAccepted', 1),"
      "('Blob', x'00ff10');";
  // Enough keys for an index of several pages.
  for (int i = 0; i < 400; ++i)
    sql += "INSERT INTO prefs VALUES('filler-key-" + std::string(40, 'k') + std::to_string(i) + "', " +
           std::to_string(i) + ");";
  std::string bytes = DatabaseBytes(dir / "scratch.db", sql);
  int index_root = 0;
  {
    WriteFileBytes(dir / "probe.db", bytes);
    RawDb probe(dir / "probe.db");
    // This is the name SQLite gives to the index behind the primary key. Its root page number
    // tells where to do the damage.
    index_root = std::stoi(probe.Text("SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'"));
  }
  // Page 1 holds the schema. Damaging it would make the table itself unreadable, which is a
  // different case.
  ASSERT_GT(index_root, 1);
  // A fixed seed gives the same damage on every run.
  uint32_t noise = 12345;
  // Pages count from 1, so page n starts at byte (n - 1) * 4096. Were the root page 3, bytes 8200
  // to 12287 would be overwritten. The first eight bytes of the page, part of its header, stay as
  // they are, and the table's own pages are not touched.
  for (size_t i = static_cast<size_t>(index_root - 1) * 4096 + 8; i < static_cast<size_t>(index_root) * 4096; ++i) {
    noise = noise * 1103515245u + 12345u;
    bytes[i] = static_cast<char>(noise >> 16);
  }
  WriteFileBytes(file, bytes);

  log::Capture capture;
  auto store = SqliteKeyValueStore::Open(file);
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(AsideFiles(dir.Path()).size(), 1u);
  EXPECT_EQ(store->GetString("SaveDatas"), "{\"SaveDatas\": {}}");
  EXPECT_EQ(store->GetInt("PrivacyAccepted"), 1);
  EXPECT_EQ(store->GetValue("Blob"), (StoredValue{StoredValue::Kind::Blob, std::string("\0\xff\x10", 3)}));
  for (int i = 0; i < 400; ++i) {
    EXPECT_EQ(store->GetInt("filler-key-" + std::string(40, 'k') + std::to_string(i)), i) << i;
  }
  ASSERT_EQ(capture.Count(log::Level::Error), 1u);
  // 403 is the three named rows plus the 400 fillers.
  EXPECT_NE(capture.Entries().back().text.find("holding the 403 rows still readable"), std::string::npos)
      << capture.Entries().back().text;
  // The fresh store itself is sound.
  store.reset();
  RawDb check(file);
  EXPECT_EQ(check.Text("PRAGMA integrity_check"), "ok");
}

// The three recoveries can fall within one second, so a name made of the time alone would clash
// and overwrite an earlier copy.
TEST(SqliteKeyValueStore, RepeatedRecoveriesKeepEveryEarlierCopy) {
  TempDir dir;
  const fs::path file = dir / "prefs.db";
  log::Capture capture;
  for (const char* junk : {"first junk", "second junk", "third junk"}) {
    // Each file is 2000 filler letters followed by its own label, and the check below cuts the
    // filler off again with substr(2000).
    WriteFileBytes(file, std::string(2000, junk[0]) + junk);
    ASSERT_NE(SqliteKeyValueStore::Open(file), nullptr);
  }
  const std::vector<fs::path> aside = AsideFiles(dir.Path());
  ASSERT_EQ(aside.size(), 3u);
  std::vector<std::string> contents;
  // The contents are sorted as well, so the test does not depend on how the file names order the
  // copies.
  for (const fs::path& p : aside) contents.push_back(ReadFileBytes(p).substr(2000));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first junk", "second junk", "third junk"}));
}

// A path that cannot be opened is not the same as a file with bad content. Below a regular file,
// or where a directory has the name, Open returns null and logs once, and nothing is renamed.
TEST(SqliteKeyValueStore, UnusableLocationGivesNoStoreAndMovesNothing) {
  TempDir dir;
  WriteFileBytes(dir / "plain-file", "not a directory");
  fs::create_directory(dir / "prefs.db");
  for (const fs::path& file : {dir / "plain-file" / "prefs.db", dir / "prefs.db"}) {
    SCOPED_TRACE(file.string());
    log::Capture capture;
    EXPECT_EQ(SqliteKeyValueStore::Open(file), nullptr);
    EXPECT_EQ(capture.Count(log::Level::Error, "cannot open " + file.string()), 1u);
  }
  EXPECT_EQ(ReadFileBytes(dir / "plain-file"), "not a directory");
  EXPECT_TRUE(fs::is_directory(dir / "prefs.db"));
  EXPECT_TRUE(AsideFiles(dir.Path()).empty());
}

// Starts each test with two stored values, makes writes fail in some way, and then checks that the
// old values survive.
class SqliteWriteFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    store = SqliteKeyValueStore::Open(file);
    ASSERT_NE(store, nullptr);
    store->SetString("SaveDatas", "kept");
    store->SetInt("PrivacyAccepted", 1);
    ASSERT_FALSE(store->LastWriteFailed());
  }
  // Every kind of write fails, is logged with its key and changes nothing.
  void ExpectEveryWriteFails(const std::string& cause) {
    log::Capture capture;
    // The value is 64 KiB, far larger than what is stored, so a partly applied write would show.
    store->SetString("SaveDatas", std::string(64 * 1024, 'n'));
    EXPECT_TRUE(store->LastWriteFailed());
    store->SetInt("PrivacyAccepted", 0);
    EXPECT_TRUE(store->LastWriteFailed());
    store->DeleteKey("SaveDatas");
    EXPECT_TRUE(store->LastWriteFailed());
    // SaveDatas fails twice, once on setting and once on deleting, and PrivacyAccepted once.
    // Together these are the three entries that must name the cause.
    EXPECT_EQ(capture.Count(log::Level::Error, "cannot write key \"SaveDatas\""), 2u);
    EXPECT_EQ(capture.Count(log::Level::Error, "cannot write key \"PrivacyAccepted\""), 1u);
    EXPECT_EQ(capture.Count(log::Level::Error, cause), 3u);
  }
  // The failure flag describes the last write alone, so one success clears it. PrivacyAccepted
  // still being 1 after reopening shows that the failed write of 0 was neither applied nor kept
  // for later.
  void ExpectRecovered() {
    store->SetString("SaveDatas", "after");
    EXPECT_FALSE(store->LastWriteFailed());
    store.reset();
    auto reopened = SqliteKeyValueStore::Open(file);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetString("SaveDatas"), "after");
    EXPECT_EQ(reopened->GetInt("PrivacyAccepted"), 1);
  }

  TempDir dir;
  // The initializer uses dir, which must therefore be declared first. The store comes last so that
  // it is destroyed, and its files closed, before the other two.
  fs::path file = dir / "prefs.db";
  std::unique_ptr<SqliteKeyValueStore> store;
};

TEST_F(SqliteWriteFailure, AnotherWriterHoldsTheLock) {
  RawDb other(file);
  // BEGIN IMMEDIATE takes the write lock at once and holds it until the ROLLBACK. In WAL mode
  // readers are not blocked, so the store can still read "kept" meanwhile.
  other.Exec("BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('other', 1);");
  ExpectEveryWriteFails("locked");
  EXPECT_EQ(store->GetString("SaveDatas"), "kept");
  other.Exec("ROLLBACK");
  ExpectRecovered();
}

TEST_F(SqliteWriteFailure, FileRemovedWhileOpen) {
  // On POSIX systems an open file keeps working after its name is removed, so SQLite's writes
  // could succeed and be lost on closing. The store has to notice this and report a failure.
  fs::remove(file);
  ExpectEveryWriteFails("has been removed or replaced");
}

TEST_F(SqliteWriteFailure, NoRoomToGrowTheFile) {
  // A file size limit makes the write hit the same error a full disk gives.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process when the limit is hit. Ignored, it lets the write
  // return an error instead.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tight = saved;
  // The limit leaves 1024 bytes beyond the present "-wal" file, while the write needs more than 64
  // KiB. Only the soft limit is lowered, so the process may raise it again.
  tight.rlim_cur = static_cast<rlim_t>(fs::file_size(dir / "prefs.db-wal") + 1024);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  log::Capture capture;
  store->SetString("SaveDatas", std::string(64 * 1024, 'n'));
  // The result is saved and checked later because the limit covers the whole process; it is lifted
  // before the test framework has to report anything.
  const bool failed = store->LastWriteFailed();
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_TRUE(failed);
  EXPECT_EQ(capture.Count(log::Level::Error, "cannot write key \"SaveDatas\""), 1u);
  EXPECT_EQ(store->GetString("SaveDatas"), "kept");
  ExpectRecovered();
}

}  // namespace
}  // namespace engine
