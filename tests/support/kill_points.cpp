/*
 * Repeats one operation in forked children, each on a fresh copy of the seed store, moving the
 * kill point one write later each time. The parent waits for each child, sorts its ending into
 * killed or completed, and lets check inspect the folder before it is removed. An operation of 3
 * writes is killed for k = 1, 2 and 3, completes at k = 4, and yields 3.
 */
#include "support/kill_points.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/kill_at_write_vfs.h"

namespace test_support {
namespace {

void CopyStore(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::create_directories(to);
  // The log can hold committed data not yet in prefs.db, so it travels with the database; SQLite
  // rebuilds its shared-memory index itself.
  for (const char* name : {"prefs.db", "prefs.db-wal"}) {
    if (std::filesystem::exists(from / name)) std::filesystem::copy_file(from / name, to / name);
  }
}

}  // namespace

int RunAtEveryKillPoint(const std::filesystem::path& seed, const std::filesystem::path& work,
                        const std::function<void(const std::filesystem::path&, int)>& child,
                        const std::function<void(const std::filesystem::path&, bool)>& check, int maxK) {
  int kills = 0;
  bool completed = false;
  for (int k = 1; k <= maxK && !completed; ++k) {
    SCOPED_TRACE("killed before write " + std::to_string(k));
    const std::filesystem::path run = work / ("run" + std::to_string(k));
    CopyStore(seed, run);
    const pid_t pid = fork();
    if (pid < 0) {
      ADD_FAILURE() << "fork failed";
      return kills;
    }
    if (pid == 0) {
      // Installed after the fork, so the parent keeps the ordinary file system for its checks.
      InstallKillAtWriteVfs();
      child(run, k);
      // A child function that returns counts as completed; _exit skips the exit handlers and stdio
      // buffers inherited from the parent.
      _exit(0);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
      ADD_FAILURE() << "waitpid failed";
      return kills;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      completed = true;
    } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
      ++kills;
    } else {
      ADD_FAILURE() << "the child ended with status " << status;
      return kills;
    }
    check(run, completed);
    std::filesystem::remove_all(run);
  }
  EXPECT_TRUE(completed) << "the operation never ended within " << maxK << " writes";
  return kills;
}

}  // namespace test_support
