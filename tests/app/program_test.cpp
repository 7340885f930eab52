// The game program as a user starts it.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>

#include "engine/store/data_directory_lock.h"
#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace {

TEST(Program, HeadlessRunOfSixtyFramesExitsCleanly) {
  test_support::TempDir data;
  auto result = test_support::RunGame({"--headless", "--frames", "60", "--data-dir", data.Path().string()});
  EXPECT_EQ(result.exit_code, 0) << result.output;
  // The count is checked as well as the exit code, so a run that ends cleanly but too early still
  // fails.
  EXPECT_NE(result.output.find("stopped after 60 frames"), std::string::npos) << result.output;
}

TEST(Program, HelpVersionAndBadFlags) {
  auto help = test_support::RunGame({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);

  auto version = test_support::RunGame({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_NE(version.output.find("reelhaven "), std::string::npos);

  // An unknown flag and a bad value both end with code 2 and the usage text; failures later in
  // start-up, such as a bad assets directory, give code 1.
  for (auto args : std::vector<std::vector<std::string>>{{"--bogus"}, {"--frames", "x"}}) {
    auto bad = test_support::RunGame(args);
    EXPECT_EQ(bad.exit_code, 2) << args[0];
    EXPECT_NE(bad.output.find("Usage: reelhaven"), std::string::npos) << bad.output;
  }
}

// Runs that stop at start-up still get a data directory of their own: the
// default one is shared by every run on the machine and may be locked.
TEST(Program, WithoutDisplayNamesHeadless) {
  test_support::TempDir data;
  // SDL_VIDEODRIVER is blanked along with the display variables: a driver such as dummy, inherited
  // from the test's environment, would let SDL start without a display.
  auto result = test_support::RunGame({"--frames", "1", "--data-dir", data.Path().string()},
                                      {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
  EXPECT_NE(result.exit_code, 0);
  EXPECT_NE(result.output.find("--headless"), std::string::npos) << result.output;
}

TEST(Program, MissingAssetsDirectoryIsReported) {
  // The assets directory exists but holds nothing, so the game has to look at its contents, not
  // just at whether the path is there.
  test_support::TempDir empty, data;
  auto result = test_support::RunGame(
      {"--headless", "--frames", "1", "--assets", empty.Path().string(), "--data-dir", data.Path().string()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.output.find("not an assets directory"), std::string::npos) << result.output;
}

}  // namespace

namespace {

TEST(Program, MalformedSettingsStopStartUpNamingTheFile) {
  test_support::TempDir assets, data;
  // This file is well-formed, so the error can only come from settings.json.
  std::ofstream(assets.Path() / "config.json") << R"({"UrlTimeServer": []})";
  std::ofstream(assets.Path() / "settings.json") << "{\n  \"Main\": {},\n  \"SlotConfig\": [\n";
  auto result = test_support::RunGame(
      {"--headless", "--frames", "1", "--assets", assets.Path().string(), "--data-dir", data.Path().string()});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.output.find("settings.json"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("line 4"), std::string::npos) << result.output;
}

}  // namespace

namespace {

// Reads one value from the prefs table of a finished run. A database that does not open and a key
// that is not there both give an empty string, so the caller's check fails with its own message.
// Opening read-only also keeps a missing database from being created here.
std::string StoredValue(const std::filesystem::path& db, const char* key) {
  sqlite3* handle = nullptr;
  std::string value;
  if (sqlite3_open_v2(db.string().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle, "SELECT value FROM prefs WHERE key = ?", -1, &stmt, nullptr);
    // SQLITE_STATIC means SQLite keeps the pointer without copying, so key must stay valid until
    // the statement is finalized.
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      // SQLite owns this text and frees it with the statement, so it is copied into value before
      // the finalize.
      value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
  }
  // Also reached when the open failed, since SQLite usually hands back a handle even then. The
  // statement has to be finalized first, or the close is refused as busy.
  sqlite3_close(handle);
  return value;
}

TEST(Program, FirstRunLeavesACompleteSaveWithDefaults) {
  test_support::TempDir dir;
  std::ofstream(dir.Path() / "offline.json") << R"({"UrlTimeServer": [], "SheetsServiceBase": ""})";
  auto result = test_support::RunGame({"--headless", "--frames", "120", "--data-dir", dir.Path().string(), "--config",
                                       (dir.Path() / "offline.json").string()});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const std::string saves = StoredValue(dir.Path() / "prefs.db", "SaveDatas");
  // rfind from position 0 can match only at the very start, so DateTimeSaveData must be the first
  // record. The economy record checked next is JSON held as a string inside JSON: the \n and \" in
  // its raw literal are backslashes in the stored text, not line breaks.
  EXPECT_EQ(saves.rfind("{\n  \"SaveDatas\": {\n    \"DateTimeSaveData\": ", 0), 0u) << saves;
  // Start-up corrects the fresh record's bet of 0 to 1.
  EXPECT_NE(saves.find(R"("EconomySaveData": "{\n  \"Multi\": 1,\n  \"Stars\": 0,\n  \"_softMoney\": 70000\n}")"),
            std::string::npos)
      << saves;
  const std::string local = StoredValue(dir.Path() / "prefs.db", "LocalSaveDatas");
  EXPECT_NE(local.find("\"SettingSaveDate\": "), std::string::npos) << local;
}

}  // namespace

namespace {

// Host lookups still running when the game quits are abandoned, not waited
// for: the game stops after its three frames with both lookups in flight and
// says so. (Waiting for the resolver took about four seconds; a run that
// waits without end is caught by the test's time-out, not by a clock here.)
TEST(Program, QuittingDoesNotWaitForHostLookups) {
  test_support::TempDir dir;
  // Names under .invalid are reserved and never resolve, so neither lookup can succeed, whatever
  // network the test runs on.
  std::ofstream(dir.Path() / "unresolvable.json")
      << R"({"UrlTimeServer": ["http://time.reelhaven-test.invalid/api/timezone/Etc/UTC"],
            "SheetsDocumentId": "test", "SheetsServiceBase": "http://sheets.reelhaven-test.invalid"})";
  auto result = test_support::RunGame({"--headless", "--frames", "3", "--data-dir", dir.Path().string(), "--config",
                                       (dir.Path() / "unresolvable.json").string()});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_NE(result.output.find(" info Reelhaven stopped"), std::string::npos) << result.output;
}

}  // namespace

namespace {

TEST(Program, ASecondGameOnTheSameDataDirectoryStopsWithCodeOne) {
  test_support::TempDir dir;
  // The lock lives as long as held.lock, so it covers the whole of the second run.
  auto held = engine::DataDirectoryLock::TryAcquire(dir.Path());  // the first game
  ASSERT_EQ(held.outcome, engine::DataDirectoryLock::Outcome::Locked);
  auto second = test_support::RunGame({"--headless", "--frames", "5", "--data-dir", dir.Path().string()});
  EXPECT_EQ(second.exit_code, 1) << second.output;
  EXPECT_NE(second.output.find("Reelhaven is already running with the data directory " + dir.Path().string()),
            std::string::npos)
      << second.output;
  // The lock has to be taken before the store is opened; in the other order the refused game would
  // already have created prefs.db.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "prefs.db")) << "the second game touched the store";

  held.lock.reset();  // the first game ends
  // The same command now succeeds, so the refusal depends on a living holder and not on something
  // left behind in the directory.
  auto next = test_support::RunGame({"--headless", "--frames", "5", "--data-dir", dir.Path().string()});
  EXPECT_EQ(next.exit_code, 0) << next.output;
}

}  // namespace
