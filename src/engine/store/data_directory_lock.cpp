/*
 * Opens or creates the lock file, takes a non-blocking exclusive flock on it and hands the
 * descriptor to an object whose destructor releases it.
 */
#include "engine/store/data_directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/log.h"

namespace engine {

DataDirectoryLock::Attempt DataDirectoryLock::TryAcquire(const std::filesystem::path& dir) {
  Attempt attempt;
  const std::filesystem::path file = dir / FILE_NAME;
  // O_CLOEXEC keeps a started child program from inheriting the descriptor, which would hold the
  // lock past this object's life.
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    log::Warning("DataDirectory: cannot open the lock file {}: {}", file.string(), std::strerror(errno));
    return attempt;
  }
  int rc = 0;
  do {
    rc = flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved first, since close may overwrite errno.
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) {
      attempt.outcome = Outcome::HeldElsewhere;
    } else {
      log::Warning("DataDirectory: cannot lock {}: {}", file.string(), std::strerror(error));
    }
    return attempt;
  }
  attempt.outcome = Outcome::Locked;
  attempt.lock.reset(new DataDirectoryLock(fd));
  return attempt;
}

// Closing releases the lock; the file itself stays.
DataDirectoryLock::~DataDirectoryLock() { close(_fd); }

}  // namespace engine
