#include "engine/base/local_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string_view KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Closes the descriptor when it goes.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

LocalFileRead ReadLocalFile(const std::filesystem::path& path, size_t max_bytes) {
  LocalFileRead result;
  const std::string name = path.string();
  if (name.find('\0') != std::string::npos) {
    result.error = "a path with a NUL byte cannot be read";
    return result;
  }
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) {
    result.error = fmt::format("{}: cannot be read: {}", name, std::strerror(errno));
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = fmt::format("{}: is {}, not a regular file", name, KindOf(info.st_mode));
    return result;
  }
  // O_NONBLOCK: should the path have become a FIFO since the check, the open
  // does not wait for a writer; fstat below then refuses it.
  Descriptor file{::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0 || ::fstat(file.fd, &info) != 0) {
    result.error = fmt::format("{}: cannot be read: {}", name, std::strerror(errno));
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = fmt::format("{}: is {}, not a regular file", name, KindOf(info.st_mode));
    return result;
  }
  if (static_cast<uint64_t>(info.st_size) > max_bytes) {
    result.error = fmt::format("{}: has {} bytes, more than the {} allowed", name, info.st_size, max_bytes);
    return result;
  }
  // Read up to one byte past the bound: a file that grows meanwhile is
  // refused too, never read without end.
  std::string text(static_cast<size_t>(info.st_size) + 1, '\0');
  size_t filled = 0;
  while (filled < text.size()) {
    const ssize_t got = ::read(file.fd, text.data() + filled, text.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.error = fmt::format("{}: cannot be read: {}", name, std::strerror(errno));
      return result;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
    if (filled > max_bytes) {
      result.error = fmt::format("{}: has more than the {} bytes allowed", name, max_bytes);
      return result;
    }
    if (filled == text.size()) text.resize(std::min(text.size() * 2, max_bytes + 1), '\0');
  }
  text.resize(filled);
  result.text = std::move(text);
  return result;
}

std::string RefuseNonRegularTarget(const std::filesystem::path& path) {
  const std::string name = path.string();
  if (name.find('\0') != std::string::npos) return "a path with a NUL byte cannot be written";
  struct stat info {};
  // lstat: a link is replaced by the rename, never followed into a device.
  if (::lstat(name.c_str(), &info) != 0) return {};  // absent: a new file
  if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) return {};
  return fmt::format("{} is {}; it is not replaced", name, KindOf(info.st_mode));
}

}  // namespace engine
