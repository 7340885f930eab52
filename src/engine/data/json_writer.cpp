#include "engine/data/json_writer.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace engine::json::detail {
namespace {

// Length of the well-formed UTF-8 sequence at `i` (RFC 3629: no overlong
// forms, no surrogates, nothing above U+10FFFF), or 0 when it is not one.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// Bytes a JSON string holds as they are: printable ASCII but the quote and
// the backslash.
constexpr auto PLAIN = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

// True when none of the eight bytes of `w` needs a look: no control
// character, quote, backslash or byte of a multi-byte sequence.
bool AllPlain(uint64_t w) {
  constexpr uint64_t ONES = 0x0101010101010101ull, TOP = 0x8080808080808080ull;
  const auto has_zero = [](uint64_t v) { return (v - ONES) & ~v & TOP; };
  const uint64_t below_space = (w - ONES * 0x20) & ~w & TOP;
  return ((w & TOP) | below_space | has_zero(w ^ (ONES * '"')) | has_zero(w ^ (ONES * '\\'))) == 0;
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  const size_t start = out.size();
  out += '"';
  size_t run = 0;  // start of the bytes not yet copied
  for (size_t i = 0; i < text.size();) {
    if (i + 8 <= text.size()) {
      uint64_t w = 0;
      std::memcpy(&w, text.data() + i, 8);
      if (AllPlain(w)) {
        i += 8;
        continue;
      }
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (PLAIN[c]) {
      ++i;
      continue;
    }
    if (c >= 0x80) {
      const size_t length = Utf8SequenceLength(text, i);
      if (length == 0) {
        // Invalid UTF-8: let the document writer decide the replacement.
        out.resize(start);
        out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
        return;
      }
      i += length;
      continue;
    }
    out.append(text.data() + run, i - run);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += HEX[c >> 4];
        out += HEX[c & 0xF];
    }
    run = ++i;
  }
  out.append(text.data() + run, text.size() - run);
  out += '"';
}

void AppendEscaped(std::string& out, std::string_view text) {
  size_t run = 0;  // start of the bytes not yet copied
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '"' && c != '\\' && c != '\n') continue;
    out.append(text.data() + run, i - run);
    out += '\\';
    out += c == '\n' ? 'n' : c;
    run = i + 1;
  }
  out.append(text.data() + run, text.size() - run);
}

void AppendStringInString(std::string& out, std::string_view text) {
  // Names and dates need no escape: their quotes are the only bytes to
  // escape twice.
  size_t i = 0;
  for (uint64_t w = 0; i + 8 <= text.size(); i += 8) {
    std::memcpy(&w, text.data() + i, 8);
    if (!AllPlain(w)) break;
  }
  while (i < text.size() && PLAIN[static_cast<unsigned char>(text[i])]) ++i;
  if (i == text.size()) {
    out += "\\\"";
    out.append(text);
    out += "\\\"";
    return;
  }
  std::string once;
  AppendString(once, text);
  AppendEscaped(out, once);
}

void AppendDouble(std::string& out, double value) { out += std::isfinite(value) ? Json(value).dump() : "null"; }

void AppendDocument(std::string& out, const Json& value, int depth) {
  const std::string text = value.dump(2, ' ', false, Json::error_handler_t::replace);
  // Line breaks inside strings are escaped, so every one here starts a line
  // that moves in by the enclosing depth.
  for (const char c : text) {
    out += c;
    if (c == '\n') out.append(static_cast<size_t>(depth) * 2, ' ');
  }
}

}  // namespace engine::json::detail
