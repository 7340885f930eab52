#pragma once
// The program's command line.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace app {

struct Options {
  std::optional<std::filesystem::path> data_dir;
  std::optional<std::filesystem::path> config_override;
  std::optional<std::filesystem::path> assets_dir;
  std::optional<std::filesystem::path> script;
  bool headless = false;
  std::optional<int64_t> frames;   // stop after this many frames
  std::optional<double> fixed_dt;  // seconds per frame instead of the wall clock
  std::optional<uint64_t> seed;    // fixes the game's random generator
  int safe_top = 0;                // simulated notch, window pixels
  // The window's (or headless surface's) size in pixels; unset: 540 x 960.
  std::optional<std::pair<int, int>> window_size;
  std::optional<std::string> language;  // the language of this run ("de"), over the saved one
};

// What parsing asks the program to do.
struct ShowHelp {};
struct ShowVersion {};
struct UsageError {
  std::string message;
};
using ParseResult = std::variant<Options, ShowHelp, ShowVersion, UsageError>;

ParseResult ParseCommandLine(int argc, const char* const* argv);

std::string UsageText();
std::string VersionText();

}  // namespace app
