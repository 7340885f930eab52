/*
 * Turns the argument list into filled Options, a request for the help or version text, or a usage
 * error. ParseCommandLine walks the arguments once from left to right and returns at the first
 * help or version flag or the first mistake, so `--frames x --help` reports the bad number while
 * `--help --frames x` shows the help. Numbers go through ParseNumber and are range-checked before
 * a field is written. Nothing is printed here and no path is checked for existence; that is left
 * to the caller.
 */
#include "app/options.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/base/number_chars.h"

namespace app {
namespace {

// Reads the whole text as one T. Leftover characters count as a failure, so `12x` gives nothing
// instead of 12.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = engine::FromChars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Window sides the game lays out sensibly in (the window's own minimum is
// 180 x 320) and that a headless surface can hold.
constexpr int MIN_WINDOW_SIDE = 120;
constexpr int MAX_WINDOW_SIDE = 8192;

}  // namespace

std::string UsageText() {
  return "Usage: reelhaven [options]\n"
         "\n"
         "Plays Reelhaven in a window. Options:\n"
         "  --help             show this text and exit\n"
         "  --version          show the version and exit\n"
         "  --data-dir DIR     keep the player's data in DIR\n"
         "                     (default $XDG_DATA_HOME/reelhaven or ~/.local/share/reelhaven)\n"
         "  --config FILE      merge FILE over assets/config.json (service addresses, ...)\n"
         "  --assets DIR       read the game's assets from DIR\n"
         "  --headless         run without a window or sound device\n"
         "  --frames N         stop after N frames\n"
         "  --fixed-dt S       advance every frame by S seconds instead of the wall clock\n"
         "  --seed N           fix the random generator, for repeatable runs\n"
         "  --script FILE      run the commands of FILE (taps, waits, screenshots, dumps)\n"
         "  --safe-top PX      simulate a notch of PX pixels at the top of the screen\n"
         "  --window-size WxH  open the window (or the headless surface) at W x H pixels\n"

         "  --language CODE    show the game in the language CODE (en, de, ru) for this run\n";
}

std::string VersionText() { return fmt::format("reelhaven {}", REELHAVEN_VERSION); }

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    // Flags that take a value read the next argument.
    auto value = [&]() -> std::optional<std::string_view> {
      // At the last argument `i` stays put and the caller reports the missing value. Otherwise `i`
      // moves on, so the loop does not read the value as a flag: `--config --headless` takes
      // `--headless` as the path.
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    auto missing = [&] { return UsageError{fmt::format("{} needs a value", flag)}; };
    auto bad = [&](std::string_view v, std::string_view what) {
      return UsageError{fmt::format("{} expects {}, got '{}'", flag, what, v)};
    };

    if (flag == "--help" || flag == "-h") return ShowHelp{};
    if (flag == "--version") return ShowVersion{};
    if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--data-dir" || flag == "--config" || flag == "--assets" || flag == "--script") {
      auto v = value();
      if (!v) return missing();
      if (v->empty()) return bad(*v, "a path");
      std::filesystem::path p(*v);
      // The four path flags share the checks above; a repeated flag overwrites its earlier value.
      if (flag == "--data-dir") options.data_dir = p;
      if (flag == "--config") options.config_override = p;
      if (flag == "--assets") options.assets_dir = p;
      if (flag == "--script") options.script = p;
    } else if (flag == "--frames") {
      auto v = value();
      if (!v) return missing();
      auto n = ParseNumber<int64_t>(*v);
      if (!n || *n < 0) return bad(*v, "a whole number of frames, 0 or more");
      options.frames = *n;
    } else if (flag == "--fixed-dt") {
      auto v = value();
      if (!v) return missing();
      auto s = ParseNumber<double>(*v);
      // The finite test is needed for NaN, which would pass both comparisons because each of them
      // is false for it.
      if (!s || !std::isfinite(*s) || *s <= 0 || *s > 1) {
        return bad(*v, "seconds per frame above 0 and at most 1");
      }
      options.fixed_dt = *s;
    } else if (flag == "--seed") {
      auto v = value();
      if (!v) return missing();
      auto n = ParseNumber<uint64_t>(*v);
      if (!n) return bad(*v, "a whole number 0 or more");
      options.seed = *n;
    } else if (flag == "--safe-top") {
      auto v = value();
      if (!v) return missing();
      auto n = ParseNumber<int>(*v);
      if (!n || *n < 0 || *n > 1000) return bad(*v, "pixels from 0 to 1000");
      options.safe_top = *n;
    } else if (flag == "--window-size") {
      auto v = value();
      if (!v) return missing();
      const size_t x = v->find('x');
      // `540x960` splits at index 3 into 540 and 960. Without the npos test the height would be
      // read from npos + 1, which wraps to 0, so a lone `960` would pass as a height. `540x`
      // leaves an empty height and `540x960x2` leaves `960x2`; neither is a whole number, so both
      // are refused.
      const auto w = x == std::string_view::npos ? std::nullopt : ParseNumber<int>(v->substr(0, x));
      const auto h = x == std::string_view::npos ? std::nullopt : ParseNumber<int>(v->substr(x + 1));
      if (!w || !h || *w < MIN_WINDOW_SIDE || *h < MIN_WINDOW_SIDE || *w > MAX_WINDOW_SIDE || *h > MAX_WINDOW_SIDE)
        return bad(*v, fmt::format("WIDTHxHEIGHT in pixels, each from {} to {}", MIN_WINDOW_SIDE, MAX_WINDOW_SIDE));
      options.window_size = std::pair{*w, *h};
    } else if (flag == "--language") {
      auto v = value();
      if (!v) return missing();
      // Only the form of the code is checked, not whether the game has texts for it.
      if (v->size() < 2 || v->size() > 3 || v->find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos)
        return bad(*v, "a language code of two or three small letters");
      options.language = std::string(*v);
    } else {
      return UsageError{fmt::format("unknown option '{}'", flag)};
    }
  }
  return options;
}

}  // namespace app
