/*
 * Picks the directory for the player's data from an override and two environment values, then
 * makes it exist. DataDirectoryPath only chooses and never touches the disk. ResolveDataDirectory
 * calls it, creates the result and logs the reason when it returns nothing.
 */
#include "engine/store/data_directory.h"

#include "engine/base/log.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {
// The value is copied because a later environment change may invalidate getenv's pointer. Unset
// gives nothing, set but empty gives an empty string.
std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}
}  // namespace

DataDirectoryEnvironment DataDirectoryEnvironment::FromProcess() {
  return {Variable("XDG_DATA_HOME"), Variable("HOME")};
}

std::optional<std::filesystem::path> DataDirectoryPath(const std::optional<std::filesystem::path>& override_dir,
                                                       const DataDirectoryEnvironment& env) {
  if (override_dir && !override_dir->empty()) return *override_dir;
  // An empty path is not absolute either, so one test rejects both. With "data" here and HOME
  // "/home/p" the result is "/home/p/.local/share/reelhaven".
  if (env.xdg_data_home && std::filesystem::path(*env.xdg_data_home).is_absolute()) {
    return std::filesystem::path(*env.xdg_data_home) / "reelhaven";
  }
  if (env.home && !env.home->empty()) {
    return std::filesystem::path(*env.home) / ".local" / "share" / "reelhaven";
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> ResolveDataDirectory(const std::optional<std::filesystem::path>& override_dir,
                                                          const DataDirectoryEnvironment& env) {
  std::optional<std::filesystem::path> dir = DataDirectoryPath(override_dir, env);
  if (!dir) {
    log::Error("DataDirectory: no data directory: neither --data-dir, XDG_DATA_HOME nor HOME is set");
    return std::nullopt;
  }
  std::error_code error;
  // A directory that already exists is no error here.
  std::filesystem::create_directories(*dir, error);
  if (error) {
    log::Error("DataDirectory: cannot create {}: {}", dir->string(), error.message());
    return std::nullopt;
  }
  if (!std::filesystem::is_directory(*dir, error)) {
    log::Error("DataDirectory: {} is not a directory", dir->string());
    return std::nullopt;
  }
  return dir;
}

}  // namespace engine
