// The device URL opener of Linux desktops: xdg-open, whose exit status says
// whether a handler took the address.
#if defined(__linux__) && !defined(__ANDROID__)

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "engine/platform/url_opener.h"

extern char** environ;

namespace engine {
namespace {

// How long xdg-open may take to report a failure. It fails within tens of
// milliseconds when no handler fits; one still running after this has
// started a handler that stays in the foreground.
constexpr auto HANDLER_WAIT = std::chrono::milliseconds(500);
constexpr auto POLL_STEP = std::chrono::milliseconds(5);

std::string ExitText(int status) {
  if (WIFSIGNALED(status)) return fmt::format("xdg-open was stopped by signal {0}", WTERMSIG(status));
  switch (WEXITSTATUS(status)) {
    case 3:
      return "no program on this device opens such an address (xdg-open found no handler)";
    case 4:
      return "the program for such addresses failed to open it (xdg-open exit code 4)";
    default:
      return fmt::format("xdg-open could not open it (exit code {0})", WEXITSTATUS(status));
  }
}

}  // namespace

DeviceUrlOpener::~DeviceUrlOpener() {
  for (const int pid : _running) waitpid(pid, nullptr, WNOHANG);
}

std::string DeviceUrlOpener::Open(const std::string& url) {
  std::erase_if(_running, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
  if (url.empty()) return "empty address";

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
  }
  // The address is one argument: no shell sees it.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "xdg-open", &files, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned == ENOENT) return "no program to open addresses is installed (xdg-open is missing)";
  if (spawned != 0) return fmt::format("xdg-open could not be started: {0}", std::strerror(spawned));

  const auto deadline = std::chrono::steady_clock::now() + HANDLER_WAIT;
  while (true) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::string() : ExitText(status);
    if (done < 0) return {};  // reaped elsewhere: nothing says it failed
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(POLL_STEP);
  }
  _running.push_back(pid);
  return {};
}

}  // namespace engine

#endif
