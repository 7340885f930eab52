/*
 * Maps code points to capitals by ranges and rewrites a UTF-8 string with them. ToCapitals decodes
 * one- and two-byte sequences, passes each point through Capital and re-encodes it; other bytes
 * are copied one at a time. IsCyrillicSmall asks the same mapping, so both agree on what has a
 * capital.
 */
#include "engine/base/capitals.h"

#include <cstdint>

namespace engine {
namespace {

// The capital of one code point; the point itself when it has none.
uint32_t Capital(uint32_t cp) {
  // Parity tells the halves of a pair apart: 0x101 is odd and gives 0x100, while 0x100 comes back
  // unchanged.
  auto odd_lower = [](uint32_t c) { return c % 2 == 1 ? c - 1 : c; };  // pairs of capital, small
  // For ranges where the capital is the odd one: 0x13A gives 0x139.
  auto even_lower = [](uint32_t c) { return c % 2 == 0 ? c - 1 : c; };
  if (cp >= 'a' && cp <= 'z') return cp - 32;
  if (cp < 0x80) return cp;
  if (cp == 0xB5) return 0x39C;
  // 0xF7 is the division sign, which sits among the letters.
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;
  if (cp == 0xFF) return 0x178;
  if (cp >= 0x100 && cp <= 0x12F) return odd_lower(cp);
  if (cp == 0x131) return 'I';
  if (cp >= 0x132 && cp <= 0x137) return odd_lower(cp);
  if (cp >= 0x139 && cp <= 0x148) return even_lower(cp);
  if (cp >= 0x14A && cp <= 0x177) return odd_lower(cp);
  if (cp >= 0x179 && cp <= 0x17E) return even_lower(cp);
  if (cp == 0x17F) return 'S';
  // Greek.
  if (cp == 0x3AC) return 0x386;
  if (cp >= 0x3AD && cp <= 0x3AF) return cp - 37;
  // Final sigma shares its capital with 0x3C3; subtracting 32 would give 0x3A2, which is no
  // letter.
  if (cp == 0x3C2) return 0x3A3;
  if (cp >= 0x3B1 && cp <= 0x3CB) return cp - 32;
  if (cp == 0x3CC) return 0x38C;
  if (cp == 0x3CD || cp == 0x3CE) return cp - 63;
  // Cyrillic.
  if (cp >= 0x430 && cp <= 0x44F) return cp - 32;
  if (cp >= 0x450 && cp <= 0x45F) return cp - 80;
  if (cp >= 0x460 && cp <= 0x481) return odd_lower(cp);
  if (cp >= 0x48A && cp <= 0x4BF) return odd_lower(cp);
  if (cp >= 0x4C1 && cp <= 0x4CE) return even_lower(cp);
  if (cp == 0x4CF) return 0x4C0;
  if (cp >= 0x4D0 && cp <= 0x52F) return odd_lower(cp);
  return cp;
}

// Appends a code point under U+0800 (every capital above is one).
void Append(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
    return;
  }
  // Five high bits, then six low ones: 0x416 becomes 0xD0 0x96.
  out += static_cast<char>(0xC0 | (cp >> 6));
  out += static_cast<char>(0x80 | (cp & 0x3F));
}

}  // namespace

bool IsCyrillicSmall(uint32_t cp) { return cp >= 0x400 && cp <= 0x52F && Capital(cp) != cp; }

std::string ToCapitals(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // Only one- and two-byte points have capitals here; the rest are copied.
    if (lead < 0x80) {
      out += static_cast<char>(Capital(lead));
      ++i;
      continue;
    }
    // A lead byte cut off by the end of the text, or without a continuation byte, falls through to
    // the plain copy below.
    if ((lead >> 5) == 0x6 && i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) >> 6) == 0x2) {
      const uint32_t cp = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      if (cp == 0xDF)
        out += "SS";
      else
        Append(out, Capital(cp));
      i += 2;
      continue;
    }
    out += utf8[i];
    ++i;
  }
  return out;
}

}  // namespace engine
