#pragma once
// Keeps a store's write-ahead log short without checkpointing inside a save:
// after a commit that leaves more than a few frames in the log, a thread of
// its own copies the log back into the database (a passive checkpoint on its
// own connection, which never blocks the game's writes). The next commit
// after a complete checkpoint starts the log over and trims the file to the
// journal size limit.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine {

class WalCheckpointer {
 public:
  explicit WalCheckpointer(std::filesystem::path file);
  // Stops the thread and closes its connection (before the store closes its
  // own, so that the store's close is the last one and removes the log).
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // Asks for a checkpoint soon; starts the thread on first use. Cheap: the
  // store calls it from its commit hook.
  void Request();
  // Checkpoints done since the start (for tests and benchmarks).
  int Done() const;

 private:
  void Run();

  const std::filesystem::path _file;
  mutable std::mutex _mutex;
  std::condition_variable _wake;
  bool _requested = false;
  bool _stopping = false;
  int _done = 0;
  std::thread _thread;
};

}  // namespace engine
