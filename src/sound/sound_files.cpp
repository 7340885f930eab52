/*
 * Scans one folder, without its subfolders, into a map from file stem to path, which lookups then
 * read without touching the disk. Stems keep their case, so they must match the requested sound
 * name exactly.
 */
#include "sound/sound_files.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/base/log.h"

namespace Tavrix::Sound {

SoundFiles::SoundFiles(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error)) continue;
    std::string extension = entry.path().extension().string();
    // Lower-casing lets "Rage1.WAV" count as a .wav for "Rage1". The unsigned char parameter
    // matters because tolower is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".wav" && extension != ".ogg") continue;
    const std::string name = entry.path().stem().string();
    const auto [at, added] = _files.emplace(name, entry.path());
    if (!added) {
      const bool takeThis = extension == ".wav";
      engine::log::Warning("Sound files: {0} and {1} both name the sound {2}; {3} is used", at->second.string(),
                           entry.path().string(), name, (takeThis ? entry.path() : at->second).string());
      // Directory order is unspecified: a .wav found second replaces the .ogg, and an .ogg found
      // second changes nothing.
      if (takeThis) at->second = entry.path();
    }
  }
  if (error) engine::log::Error("Sound files: cannot read the folder {0}: {1}", folder.string(), error.message());
  if (!_files.empty()) engine::log::Info("Sound files: {0} in {1} replace their recipes", _files.size(), folder.string());
}

// The pointer refers into the map, so it must not outlive this object.
const std::filesystem::path* SoundFiles::Find(std::string_view name) const {
  const auto found = _files.find(name);
  return found != _files.end() ? &found->second : nullptr;
}

}  // namespace Tavrix::Sound
