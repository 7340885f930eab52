/*
 * Finds the assets by testing directories in a fixed order for a config.json, and returns the
 * first that has one. Directories near the executable come before the source path compiled into
 * the program.
 */
#include "app/asset_locator.h"

#include <SDL.h>

#include <system_error>
#include <vector>

namespace app {
namespace {

bool LooksLikeAssets(const std::filesystem::path& dir) {
  // The error_code overload gives false for an unreadable path instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(dir / "config.json", ec);
}

std::optional<std::filesystem::path> ExecutableDirectory() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return std::nullopt;
  std::filesystem::path dir(base);
  SDL_free(base);
  return dir;
}

}  // namespace

std::optional<std::filesystem::path> FindAssetsDirectory(const std::optional<std::filesystem::path>& override_dir) {
  // A given directory is final: if it fails the test, no other candidate is tried.
  if (override_dir) {
    if (LooksLikeAssets(*override_dir)) return *override_dir;
    return std::nullopt;
  }
  std::vector<std::filesystem::path> candidates;
  if (auto exe = ExecutableDirectory()) {
    candidates.push_back(*exe / "assets");
    candidates.push_back(*exe / ".." / "share" / "reelhaven" / "assets");
  }
  candidates.push_back(std::filesystem::path(REELHAVEN_SOURCE_DIR) / "assets");
  for (const auto& dir : candidates) {
    // Resolves the ".." of the share candidate.
    if (LooksLikeAssets(dir)) return std::filesystem::weakly_canonical(dir);
  }
  return std::nullopt;
}

}  // namespace app
