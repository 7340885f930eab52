/*
 * Copies the text byte by byte up to a cut point, escaping control characters, so the result can
 * be longer than the limit.
 */
#include "engine/base/log_excerpt.h"

#include <fmt/format.h>

namespace engine::log {

std::string Excerpt(std::string_view text, size_t max_chars) {
  size_t cut = text.size();
  if (cut > max_chars) {
    // For "aé" (bytes 61 C3 A9) and a limit of 2, text[2] is A9, so the cut moves back to 1.
    cut = max_chars;
    // Step back over continuation bytes so a multi-byte character is never split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  }
  std::string out;
  out.reserve(cut + 16);
  for (size_t i = 0; i < cut; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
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
        if (c < 0x20 || c == 0x7F) {
          out += fmt::format("\\x{:02x}", c);
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  if (cut < text.size()) out += fmt::format("... ({} bytes in all)", text.size());
  return out;
}

}  // namespace engine::log
