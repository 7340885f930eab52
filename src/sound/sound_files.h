#pragma once
// The sound files a designer put in assets/sounds/: NAME.wav or NAME.ogg
// replaces the synthesised recipe of the sound NAME. Read once at start-up;
// only regular files count, and a name with both a .wav and an .ogg takes
// the .wav (logged).

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Tavrix::Sound {

class SoundFiles {
 public:
  SoundFiles() = default;
  // A missing folder holds no files.
  explicit SoundFiles(const std::filesystem::path& folder);

  // The file that replaces `name`, or null.
  const std::filesystem::path* Find(std::string_view name) const;
  size_t Count() const { return _files.size(); }

 private:
  std::map<std::string, std::filesystem::path, std::less<>> _files;
};

}  // namespace Tavrix::Sound
