#pragma once
// Local paths named from outside (the command line, a script, the assets
// folder) are read and written only as regular files, and read up to a
// stated bound: a FIFO without a writer, a device or a huge file is refused
// at once with a reason instead of blocking start-up or filling memory.
//
//   auto read = engine::ReadLocalFile(path, engine::kConfigFileBytes);
//   if (!read.error.empty()) log::Error("{}", read.error);   // names the path
//
//   if (auto refusal = engine::RefuseNonRegularTarget(path); !refusal.empty()) ...

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Bounds of the local files the program reads.
inline constexpr size_t kConfigFileBytes = size_t{1} << 20;     // config.json and its override
inline constexpr size_t kScriptFileBytes = size_t{1} << 20;     // a --script file
inline constexpr size_t kSettingsFileBytes = size_t{8} << 20;   // the settings asset
inline constexpr size_t kPictureFileBytes = size_t{16} << 20;   // one SVG or PNG picture

struct LocalFileRead {
  std::string text;
  // Empty when read; else "<path>: <reason>" (not a regular file, larger
  // than the bound, cannot be opened or read).
  std::string error;
  bool Ok() const { return error.empty(); }
};

// Reads the whole of a regular file of at most `max_bytes` bytes. Opening
// never blocks (a FIFO is refused before it is opened, and opened without
// waiting for a writer should it appear in between).
LocalFileRead ReadLocalFile(const std::filesystem::path& path, size_t max_bytes);

// Empty when `path` may be written (absent, or a regular file); else
// "<path> is not a regular file (<kind>); it is not replaced".
std::string RefuseNonRegularTarget(const std::filesystem::path& path);

}  // namespace engine
