/*
 * Turns the text of a script into a list of commands, or into one error that names the file and
 * line. ParseScript walks the lines, cuts the command name off with NextWord and hands the
 * remainder to a LineParser, which fills the ScriptCommand it refers to or leaves a message in its
 * error field. The first bad line drops the commands gathered so far, so a result holds either a
 * whole script or none of it. LoadScriptFile puts a file read in front of the same path.
 */
#include "engine/script/script_command.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/base/local_file.h"
#include "engine/base/log_excerpt.h"
#include "engine/script/script_keys.h"

#include "engine/base/number_chars.h"

namespace engine {
namespace {

// The result is a view into the same characters, not a copy. Stripping '\r' lets files with CRLF
// line ends parse like those with LF.
std::string_view Trim(std::string_view s) {
  const auto is_space = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
  };
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the first word; `rest` gets what follows, trimmed.
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  // Without a blank, end is npos and substr takes the whole remainder as the word.
  size_t end = rest.find_first_of(" \t");
  std::string_view word = rest.substr(0, end);
  // The npos test has to come first, because substr throws when its start lies past the end. "tap
  // 10 20" gives "tap" and leaves "10 20".
  rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
  return word;
}

// The loop trims before it tests for empty, so trailing blanks add no empty word. The views point
// into the caller's text and must not outlive it.
std::vector<std::string_view> Words(std::string_view rest) {
  std::vector<std::string_view> words;
  while (!(rest = Trim(rest)).empty()) words.push_back(NextWord(rest));
  return words;
}

// An offending word as error lines show it: shortened, control bytes escaped.
std::string Shown(std::string_view word) { return log::Excerpt(word, 48); }

std::optional<double> ParseNumber(std::string_view word) {
  double value = 0;
  auto [ptr, ec] = FromChars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up: "12px" stops at 'p' and is refused. NaN has to be refused
  // here, since comparisons with it are false and it would slip through the range checks in Point
  // and Seconds.
  if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Parses one line into a command owned by the caller, which must outlive the parser. After a
// failure the command may be half filled, so ParseScript drops it.
struct LineParser {
  ScriptCommand& command;
  std::string error;

  // Returns false so that a check can record its message and leave in one return; the && chains in
  // Parse then stop at the first failure.
  bool Fail(std::string message) {
    error = std::move(message);
    return false;
  }

  // On success out has gained exactly count values, which is what lets Parse index n without
  // checking its size. The count is tested before any word is parsed, so "tap 5" reports a missing
  // argument.
  bool Numbers(std::string_view name, std::string_view rest, size_t count, std::string_view shape,
               std::vector<double>& out) {
    auto words = Words(rest);
    if (words.size() != count)
      return Fail(fmt::format("'{}' needs {} number{} ({}), got {} argument{}", name, count, count == 1 ? "" : "s",
                              shape, words.size(), words.size() == 1 ? "" : "s"));
    for (auto w : words) {
      auto v = ParseNumber(w);
      if (!v) return Fail(fmt::format("'{}': '{}' is not a number", name, Shown(w)));
      out.push_back(*v);
    }
    return true;
  }

  bool Point(std::string_view name, double x, double y, PointF& out) {
    // The edges belong to the canvas: (1080, 1920) passes and (1080.5, 0) fails. The test uses the
    // doubles, before narrowing to float could round a value onto the edge.
    if (x < 0 || x > SCRIPT_CANVAS_WIDTH || y < 0 || y > SCRIPT_CANVAS_HEIGHT)
      return Fail(fmt::format("'{}': point ({}, {}) is outside the {} x {} canvas", name, x, y, SCRIPT_CANVAS_WIDTH,
                              SCRIPT_CANVAS_HEIGHT));
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
  }

  bool Seconds(std::string_view name, double value) {
    if (value < 0) return Fail(fmt::format("'{}': seconds must not be negative, got {}", name, value));
    command.seconds = value;
    return true;
  }

  // Expects rest already trimmed, as NextWord leaves it. The op is set before the arguments are
  // checked, so it means nothing when this returns false.
  bool Parse(std::string_view name, std::string_view rest) {
    std::vector<double> n;
    if (name == "wait") {
      command.op = ScriptOp::Wait;
      return Numbers(name, rest, 1, "SECONDS", n) && Seconds(name, n[0]);
    }
    if (name == "frames") {
      command.op = ScriptOp::Frames;
      if (!Numbers(name, rest, 1, "N", n)) return false;
      // 2.5 differs from its floor 2 and is refused. The upper limit keeps the cast below in range
      // even where long has 32 bits.
      if (n[0] < 0 || n[0] != std::floor(n[0]) || n[0] > 1e9)
        return Fail(fmt::format("'frames' needs a whole number from 0, got {}", Shown(Trim(rest))));
      command.frames = static_cast<long>(n[0]);
      return true;
    }
    if (name == "tap" || name == "press" || name == "release") {
      command.op = name == "tap" ? ScriptOp::Tap : name == "press" ? ScriptOp::Press : ScriptOp::Release;
      return Numbers(name, rest, 2, "X Y", n) && Point(name, n[0], n[1], command.from);
    }
    if (name == "drag") {
      command.op = ScriptOp::Drag;
      return Numbers(name, rest, 5, "X1 Y1 X2 Y2 SECONDS", n) && Point(name, n[0], n[1], command.from) &&
             Point(name, n[2], n[3], command.to) && Seconds(name, n[4]);
    }
    if (name == "screenshot" || name == "dump") {
      command.op = name == "screenshot" ? ScriptOp::Screenshot : ScriptOp::Dump;
      if (rest.empty()) return Fail(fmt::format("'{}' needs a file path", name));
      // The path is the whole remainder of the line, so blanks inside it are kept and quotes would
      // become part of it.
      command.text = std::string(rest);
      return true;
    }
    if (name == "log") {
      command.op = ScriptOp::Log;
      command.text = std::string(rest);
      return true;
    }
    if (name == "scroll") {
      command.op = ScriptOp::Scroll;
      if (!Numbers(name, rest, 3, "X Y DY", n) || !Point(name, n[0], n[1], command.from)) return false;
      // The wheel amount has no range check; negative and fractional values are accepted.
      command.delta = n[2];
      return true;
    }
    if (name == "tap-node" || name == "key" || name == "key-down" || name == "key-up") {
      const bool is_key = name != "tap-node";
      command.op = name == "key"        ? ScriptOp::Key
                   : name == "key-down" ? ScriptOp::KeyDown
                   : name == "key-up"   ? ScriptOp::KeyUp
                                        : ScriptOp::TapNode;
      // Arguments are split at blanks, so a node path cannot contain one, and the space key has to
      // be written as "space".
      auto words = Words(rest);
      if (words.size() != 1) return Fail(fmt::format("'{}' needs one {}", name, is_key ? "key name" : "node path"));
      // Checking names while parsing means a misspelt key is reported before any command of the
      // script has run.
      if (is_key && !IsScriptKeyName(words[0]))
        return Fail(fmt::format("'{}': unknown key name '{}' (a character, space, return, escape, up, down, ...)",
                                name, Shown(words[0])));
      command.text = std::string(words[0]);
      return true;
    }
    if (name == "focus-lost" || name == "focus-gained" || name == "reload-sheets") {
      command.op = name == "focus-lost"     ? ScriptOp::FocusLost
                   : name == "focus-gained" ? ScriptOp::FocusGained
                                            : ScriptOp::ReloadSheets;
      if (!rest.empty()) return Fail(fmt::format("'{}' takes no arguments, got '{}'", name, Shown(rest)));
      return true;
    }
    if (name == "quit") {
      command.op = ScriptOp::Quit;
      if (!rest.empty()) return Fail(fmt::format("'quit' takes no arguments, got '{}'", Shown(rest)));
      return true;
    }
    return Fail(fmt::format("unknown command '{}'", Shown(name)));
  }
};

}  // namespace

ScriptParseResult ParseScript(std::string_view text, std::string_view file_name) {
  ScriptParseResult result;
  // A UTF-8 byte order mark would otherwise stick to the first word and make it an unknown
  // command, or hide a leading '#'.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int line_number = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    // Counted before blank and comment lines are skipped, so the numbers in errors match the file.
    ++line_number;
    size_t end = text.find('\n', pos);
    // A last line without a newline ends at the end of the text; pos then becomes size + 1 and the
    // loop stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    // A '#' starts a comment only at the front of a line. In "tap 1 2 # x" it counts as an
    // argument, and the line fails with four arguments instead of two.
    if (line.empty() || line.front() == '#') continue;
    ScriptCommand command;
    command.line = line_number;
    std::string_view rest = line;
    std::string_view name = NextWord(rest);
    LineParser parser{command, {}};
    // A NUL byte would cut a path or a name short where the system reads it.
    const bool nul = line.find('\0') != std::string_view::npos;
    if (nul) parser.error = fmt::format("the line holds a NUL byte: '{}'", Shown(line));
    // With a NUL byte the || skips Parse, so the message set above is kept.
    if (nul || !parser.Parse(name, rest)) {
      result.commands.clear();
      result.error = fmt::format("{}:{}: {}", file_name, line_number, parser.error);
      return result;
    }
    result.commands.push_back(std::move(command));
  }
  return result;
}

ScriptParseResult LoadScriptFile(const std::filesystem::path& path) {
  ScriptParseResult result;
  LocalFileRead read = ReadLocalFile(path, kScriptFileBytes);
  if (!read.Ok()) {
    // A read failure has no line to point at, so its message goes out without the "FILE:LINE:"
    // prefix.
    result.error = std::move(read.error);
    return result;
  }
  // The commands hold their texts as strings of their own, so they stay valid after the read
  // buffer is gone.
  return ParseScript(read.text, path.string());
}

}  // namespace engine
