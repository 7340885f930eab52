#pragma once

#include <filesystem>
#include <optional>

namespace app {

// The assets directory: the one given on the command line, else `assets/`
// beside the executable, else the source tree the program was built from.
// Nothing when no candidate holds the game's config.json.
std::optional<std::filesystem::path> FindAssetsDirectory(const std::optional<std::filesystem::path>& override_dir);

}  // namespace app
