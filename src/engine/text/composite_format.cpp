/*
 * Reads composite formats in a single pass that both public functions share. Walk cuts the format
 * into literal runs and placeholders and hands each to a callback in order, stopping at the first
 * malformed brace or placeholder. CompositePlaceholders ignores the literals and collects the
 * placeholders as written; FormatComposite appends literals and argument values to one output
 * string.
 */
#include "engine/text/composite_format.h"

#include <fmt/format.h>

#include <functional>

namespace engine {
namespace {

struct Placeholder {
  size_t index = 0;
  int digits = 0;  // dN: at least N digits
  // The placeholder with its braces, such as "{1:d2}". It is a view into the format, so it is
  // valid only as long as the format's characters are.
  std::string_view written;
};

// Walks `format`, calling `text` for literal runs and `hole` for
// placeholders; false (with `error`) on a malformed format.
bool Walk(std::string_view format, const std::function<void(std::string_view)>& text,
          const std::function<void(const Placeholder&)>& hole, std::string* error) {
  // Returns false so that a caller can set the error and leave Walk in one statement. Callbacks
  // made before the failure are not undone, so callers must discard what they gathered.
  auto fail = [&](std::string what) {
    if (error != nullptr) *error = std::move(what);
    return false;
  };
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        text("}");
        i += 2;
        continue;
      }
      return fail(fmt::format("a lone '}}' at {}", i));
    }
    if (c != '{') {
      // The character at i is no brace, so the next brace lies beyond i: the run is never empty
      // and the loop moves forward.
      const size_t next = format.find_first_of("{}", i);
      const size_t end = next == std::string_view::npos ? format.size() : next;
      text(format.substr(i, end - i));
      i = end;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      text("{");
      i += 2;
      continue;
    }
    const size_t close = format.find('}', i);
    if (close == std::string_view::npos) return fail(fmt::format("a '{{' without '}}' at {}", i));
    const std::string_view inside = format.substr(i + 1, close - i - 1);
    const size_t colon = inside.find(':');
    const std::string_view index = inside.substr(0, colon);
    // One or two digits, so 0 to 99; the limit also keeps std::stoul from overflowing. Without a
    // colon, substr(0, npos) takes all of `inside`.
    if (index.empty() || index.size() > 2 || index.find_first_not_of("0123456789") != std::string_view::npos)
      return fail(fmt::format("the placeholder {{{}}} has no argument number", inside));
    Placeholder hole_at;
    hole_at.index = std::stoul(std::string(index));
    hole_at.written = format.substr(i, close - i + 1);
    if (colon != std::string_view::npos) {
      const std::string_view pattern = inside.substr(colon + 1);
      // A 'd' or 'D' followed by one or two digits, so the width is at most 99.
      if (pattern.size() < 2 || pattern.size() > 3 || (pattern[0] != 'd' && pattern[0] != 'D') ||
          pattern.substr(1).find_first_not_of("0123456789") != std::string_view::npos)
        return fail(fmt::format("the placeholder {{{}}} has a format other than dN", inside));
      hole_at.digits = std::stoi(std::string(pattern.substr(1)));
    }
    hole(hole_at);
    i = close + 1;
  }
  return true;
}

}  // namespace

std::optional<std::multiset<std::string>> CompositePlaceholders(std::string_view format, std::string* error) {
  std::multiset<std::string> found;
  if (!Walk(format, [](std::string_view) {}, [&](const Placeholder& p) { found.emplace(p.written); }, error))
    return std::nullopt;
  return found;
}

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  const bool ok = Walk(
      format, [&](std::string_view run) { out += run; },
      [&](const Placeholder& p) {
        // Compared before args is indexed; the text stays visible as "{3}" when only three
        // arguments are given.
        if (p.index >= args.size()) {
          out += p.written;
        } else if (const auto* number = std::get_if<int64_t>(&args[p.index])) {
          const bool negative = *number < 0;
          // The magnitude is taken in unsigned arithmetic because the lowest int64_t has no
          // positive counterpart.
          std::string digits = fmt::format("{}", negative ? -static_cast<uint64_t>(*number) : static_cast<uint64_t>(*number));
          // Zeros pad the digits alone and the sign comes afterwards, so -5 with d2 gives "-05".
          if (static_cast<int>(digits.size()) < p.digits) digits.insert(0, static_cast<size_t>(p.digits) - digits.size(), '0');
          out += negative ? "-" + digits : digits;
        } else {
          out += std::get<std::string>(args[p.index]);
        }
      },
      nullptr);
  // On a malformed format `out` holds only the part before the error, so it is dropped in favour
  // of the whole format.
  return ok ? out : std::string(format);
}

}  // namespace engine
