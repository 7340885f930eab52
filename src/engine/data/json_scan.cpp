/*
 * Splits the text of a JSON object into decoded names and raw value slices, and decodes string
 * literals. ScanObject walks one index forward through the text: each helper takes a position and
 * returns the next one to read, or npos when a string or value has no end. Values are only
 * measured, by quotes, brackets and separators, so a malformed number still gets its slice. Names
 * go through DecodeStringLiteral at once, while values stay undecoded. No state is kept between
 * calls.
 */
#include "engine/data/json_scan.h"

#include <cstdint>

namespace engine::json {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Returns text.size() when only spaces remain, so callers compare the result with the size before
// they index.
size_t SkipSpace(std::string_view text, size_t at) {
  while (at < text.size() && IsSpace(text[at])) ++at;
  return at;
}

// The index just past the string literal that starts at `at` (a quote), or
// npos when it does not close.
size_t EndOfString(std::string_view text, size_t at) {
  for (size_t i = at + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// The index just past the value that starts at `at`: a string, a bracketed
// object or array (strings inside skipped), or a bare word up to the next
// comma, closing bracket or space. npos when it does not end.
size_t EndOfValue(std::string_view text, size_t at) {
  if (at >= text.size()) return std::string_view::npos;
  if (text[at] == '"') return EndOfString(text, at);
  if (text[at] == '{' || text[at] == '[') {
    // The closing brackets still owed, innermost last. For {"a":[1]} it grows to }] and shrinks to
    // empty at the final brace, which ends the value. A closer of the wrong kind, as in [1},
    // fails.
    std::string closers;
    for (size_t i = at; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '"') {
        i = EndOfString(text, i);
        if (i == std::string_view::npos) return i;
        // EndOfString gives the index past the quote; stepping back lets the loop's own ++i land
        // there without missing a byte.
        --i;
      } else if (c == '{') {
        closers.push_back('}');
      } else if (c == '[') {
        closers.push_back(']');
      } else if (c == '}' || c == ']') {
        if (closers.empty() || closers.back() != c) return std::string_view::npos;
        closers.pop_back();
        if (closers.empty()) return i + 1;
      }
    }
    return std::string_view::npos;
  }
  size_t i = at;
  while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && !IsSpace(text[i])) ++i;
  // An empty word means the value is absent, as in {"a":}.
  return i == at ? std::string_view::npos : i;
}

// Picks the shortest form: 0xE9 takes two bytes, C3 A9. Callers must pass no surrogate, since none
// is filtered here.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::optional<uint32_t> Hex4(std::string_view text, size_t at) {
  if (at + 4 > text.size()) return std::nullopt;
  uint32_t value = 0;
  for (size_t i = at; i < at + 4; ++i) {
    const char c = text[i];
    value <<= 4;
    if (c >= '0' && c <= '9') {
      value |= static_cast<uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      value |= static_cast<uint32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      value |= static_cast<uint32_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
  }
  return value;
}

}  // namespace

std::optional<std::string> DecodeStringLiteral(std::string_view literal) {
  // The literal must close exactly at its last byte, so "a"b" is refused, as is a lone quote.
  if (literal.size() < 2 || literal.front() != '"' || EndOfString(literal, 0) != literal.size()) return std::nullopt;
  const std::string_view body = literal.substr(1, literal.size() - 2);
  std::string out;
  out.reserve(body.size());
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '\\') {
      out += body[i];
      continue;
    }
    if (++i >= body.size()) return std::nullopt;
    switch (body[i]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        std::optional<uint32_t> code = Hex4(body, i + 1);
        if (!code) return std::nullopt;
        i += 4;
        if (*code >= 0xD800 && *code < 0xDC00 && i + 2 < body.size() && body[i + 1] == '\\' && body[i + 2] == 'u') {
          const std::optional<uint32_t> low = Hex4(body, i + 3);
          if (low && *low >= 0xDC00 && *low < 0xE000) {
            code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
            i += 6;
          }
        }
        // A lone surrogate has no UTF-8 form.
        if (*code >= 0xD800 && *code < 0xE000) code = 0xFFFD;
        AppendUtf8(out, *code);
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return out;
}

std::optional<std::vector<ScannedMember>> ScanObject(std::string_view text) {
  size_t at = SkipSpace(text, 0);
  if (at >= text.size() || text[at] != '{') return std::nullopt;
  std::vector<ScannedMember> members;
  at = SkipSpace(text, at + 1);
  if (at < text.size() && text[at] == '}') return SkipSpace(text, at + 1) == text.size() ? std::optional(members)
                                                                                          : std::nullopt;
  for (;;) {
    if (at >= text.size() || text[at] != '"') return std::nullopt;
    const size_t name_end = EndOfString(text, at);
    if (name_end == std::string_view::npos) return std::nullopt;
    std::optional<std::string> name = DecodeStringLiteral(text.substr(at, name_end - at));
    // A broken escape in a name refuses the whole object, unlike one inside a value.
    if (!name) return std::nullopt;
    at = SkipSpace(text, name_end);
    if (at >= text.size() || text[at] != ':') return std::nullopt;
    at = SkipSpace(text, at + 1);
    const size_t value_end = EndOfValue(text, at);
    if (value_end == std::string_view::npos) return std::nullopt;
    // The value is a view into the caller's `text`, which must outlive the result; the name is an
    // owned copy. Repeated names are all kept.
    members.push_back({std::move(*name), text.substr(at, value_end - at)});
    at = SkipSpace(text, value_end);
    if (at < text.size() && text[at] == ',') {
      // The next round demands a quote, so a trailing comma is refused.
      at = SkipSpace(text, at + 1);
      continue;
    }
    if (at < text.size() && text[at] == '}' && SkipSpace(text, at + 1) == text.size()) return members;
    return std::nullopt;
  }
}

}  // namespace engine::json
