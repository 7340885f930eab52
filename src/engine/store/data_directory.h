#pragma once
// Where the player's data lives: the command line's --data-dir when given,
// else $XDG_DATA_HOME/reelhaven, else ~/.local/share/reelhaven.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The environment values the lookup reads; tests pass their own.
struct DataDirectoryEnvironment {
  std::optional<std::string> xdg_data_home;
  std::optional<std::string> home;

  static DataDirectoryEnvironment FromProcess();
};

// The data directory without touching the disk; nothing when neither the
// override nor the environment names one. A relative or empty
// XDG_DATA_HOME is ignored, as the XDG base directory rules say.
std::optional<std::filesystem::path> DataDirectoryPath(
    const std::optional<std::filesystem::path>& override_dir,
    const DataDirectoryEnvironment& env = DataDirectoryEnvironment::FromProcess());

// Resolves the data directory and creates it with its parents. Returns
// nothing, after logging an error, when it cannot be named or created or is
// not a directory.
std::optional<std::filesystem::path> ResolveDataDirectory(
    const std::optional<std::filesystem::path>& override_dir,
    const DataDirectoryEnvironment& env = DataDirectoryEnvironment::FromProcess());

}  // namespace engine
