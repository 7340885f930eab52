#pragma once
// One game per data directory: an advisory lock (flock) on a file in it,
// held for as long as this object lives. The kernel drops the lock when the
// process ends in any way, so a killed run never blocks the next start.

#include <filesystem>
#include <memory>

namespace engine {

class DataDirectoryLock {
 public:
  static constexpr const char* FILE_NAME = "reelhaven.lock";

  enum class Outcome { Locked, HeldElsewhere, Unavailable };
  struct Attempt {
    Outcome outcome = Outcome::Unavailable;
    std::unique_ptr<DataDirectoryLock> lock;  // set when Locked
  };

  // Takes the lock on DIR/FILE_NAME without waiting. HeldElsewhere when
  // another open of the file (another game) holds it; Unavailable (logged as
  // a warning) when the file cannot be made or locked at all.
  static Attempt TryAcquire(const std::filesystem::path& dir);

  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

 private:
  explicit DataDirectoryLock(int fd) : _fd(fd) {}
  int _fd;
};

}  // namespace engine
