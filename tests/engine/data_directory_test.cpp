/*
 * Follows the save folder from the choice of its path, through its creation and the opening of the
 * store in it, to the lock that gives it one holder at a time. The environment is passed in as a
 * value, so the tests need not touch the process's own variables. When no folder can be used, the
 * store falls back to memory instead of failing.
 */
#include "engine/store/data_directory.h"

#include "engine/base/log.h"
#include "engine/platform/open_key_value_store.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

// An override is taken as it stands, even a relative one, while the other two sources get the
// game's folder appended. An empty or relative XDG path is skipped: "rel/xdg" with home "/home/p"
// gives "/home/p/.local/share/reelhaven".
TEST(DataDirectory, OverrideThenXdgThenHome) {
  struct Case {
    const char* name;
    std::optional<fs::path> override_dir;
    DataDirectoryEnvironment env;
    std::optional<fs::path> expected;
  };
  const std::vector<Case> cases = {
      {"override wins", fs::path("/games/save"), {"/xdg", "/home/p"}, fs::path("/games/save")},
      {"relative override kept", fs::path("save"), {"/xdg", "/home/p"}, fs::path("save")},
      {"xdg", std::nullopt, {"/xdg", "/home/p"}, fs::path("/xdg/reelhaven")},
      {"empty override ignored", fs::path(), {"/xdg", "/home/p"}, fs::path("/xdg/reelhaven")},
      {"relative xdg ignored", std::nullopt, {"rel/xdg", "/home/p"}, fs::path("/home/p/.local/share/reelhaven")},
      {"empty xdg ignored", std::nullopt, {"", "/home/p"}, fs::path("/home/p/.local/share/reelhaven")},
      {"home", std::nullopt, {std::nullopt, "/home/p"}, fs::path("/home/p/.local/share/reelhaven")},
      {"nothing", std::nullopt, {std::nullopt, std::nullopt}, std::nullopt},
      {"empty home", std::nullopt, {std::nullopt, ""}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DataDirectoryPath(c.override_dir, c.env), c.expected);
  }
}

TEST(DataDirectory, ResolvingCreatesTheDirectoryOrSaysWhyNot) {
  TempDir tmp;
  const DataDirectoryEnvironment env{(tmp / "xdg").string(), std::nullopt};
  EXPECT_EQ(ResolveDataDirectory(std::nullopt, env), tmp / "xdg" / "reelhaven");
  EXPECT_TRUE(fs::is_directory(tmp / "xdg" / "reelhaven"));

  test_support::WriteFileBytes(tmp / "file", "x");
  // A plain file, and a path beneath one: neither can become a directory. The usable XDG folder in
  // env is not taken instead, so a bad override is reported and not replaced.
  for (const fs::path& bad : {tmp / "file", tmp / "file" / "sub"}) {
    SCOPED_TRACE(bad.string());
    log::Capture capture;
    EXPECT_EQ(ResolveDataDirectory(bad, env), std::nullopt);
    EXPECT_EQ(capture.Count(log::Level::Error, bad.string()), 1u);
  }
  log::Capture capture;
  EXPECT_EQ(ResolveDataDirectory(std::nullopt, {}), std::nullopt);
  EXPECT_EQ(capture.Count(log::Level::Error, "no data directory"), 1u);
}

TEST(OpenKeyValueStore, UsesPrefsDbInTheDataDirectory) {
  TempDir tmp;
  const fs::path dir = tmp / "nested" / "data";
  {
    // The inner scope closes this store before the file is opened again, so the value read below
    // has come from disk.
    auto store = OpenKeyValueStore(dir, {});
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->IsPersistent());
    store->SetInt("PrivacyAccepted", 1);
  }
  EXPECT_TRUE(fs::exists(dir / "prefs.db"));
  EXPECT_EQ(OpenKeyValueStore(dir, {})->GetInt("PrivacyAccepted"), 1);
}

TEST(OpenKeyValueStore, FallsBackToMemoryWhenNothingCanBeWritten) {
  TempDir tmp;
  test_support::WriteFileBytes(tmp / "file", "x");
  fs::create_directories(tmp / "taken" / "prefs.db");  // a directory where the file should be
  struct Case {
    const char* name;
    std::optional<fs::path> override_dir;
  };
  for (const Case& c : {Case{"under a file", tmp / "file" / "data"}, Case{"file name taken", tmp / "taken"},
                        Case{"no directory at all", std::nullopt}}) {
    SCOPED_TRACE(c.name);
    log::Capture capture;
    auto store = OpenKeyValueStore(c.override_dir, {});
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(capture.Count(log::Level::Error, "progress is kept in memory"), 1u);
    // The fallback store still takes and returns values, so callers need no special case for it.
    store->SetString("SaveDatas", "{}");
    EXPECT_EQ(store->GetString("SaveDatas"), "{}");
  }
}

}  // namespace
}  // namespace engine

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/store/data_directory_lock.h"

namespace {

// Shows that the lock belongs to a living holder and not to the file, first inside one process and
// then across two.
TEST(DataDirectoryLock, OneHolderAtATimeAndAKilledHolderBlocksNothing) {
  test_support::TempDir dir;
  using Outcome = engine::DataDirectoryLock::Outcome;
  {
    auto first = engine::DataDirectoryLock::TryAcquire(dir.Path());
    ASSERT_EQ(first.outcome, Outcome::Locked);
    EXPECT_EQ(engine::DataDirectoryLock::TryAcquire(dir.Path()).outcome, Outcome::HeldElsewhere);
  }
  // Succeeds because the first holder has left its scope. This result is a temporary that gives
  // the lock up at the end of the statement; otherwise the child below could not take it.
  EXPECT_EQ(engine::DataDirectoryLock::TryAcquire(dir.Path()).outcome, Outcome::Locked);

  // A holder killed outright leaves the file behind but no lock.
  int ready[2];
  // The child writes a byte once it has tried the lock, so the parent's read waits for exactly
  // that moment and no sleep is needed.
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto held = engine::DataDirectoryLock::TryAcquire(dir.Path());
    const char byte = held.outcome == Outcome::Locked ? 'y' : 'n';
    (void)!write(ready[1], &byte, 1);
    // Keeps the lock held until the signal arrives. _exit would leave without running the clean-up
    // copied from the parent.
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'y');
  EXPECT_EQ(engine::DataDirectoryLock::TryAcquire(dir.Path()).outcome, Outcome::HeldElsewhere);
  // SIGKILL cannot be caught, so no destructor runs in the child and only the system can free the
  // lock.
  kill(child, SIGKILL);
  // Waits until the child is really gone; trying the lock sooner could still find it held.
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / engine::DataDirectoryLock::FILE_NAME));
  EXPECT_EQ(engine::DataDirectoryLock::TryAcquire(dir.Path()).outcome, Outcome::Locked);
}

}  // namespace
