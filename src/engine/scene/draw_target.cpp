/*
 * Estimates text size from font size and code point counts alone, with no font loaded; a draw
 * target that doesn't override MeasureText falls back on this estimate.
 */
#include "engine/scene/draw_target.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/capitals.h"

namespace engine {

SizeF EstimateTextSize(std::string_view utf8, const TextStyle& style, float width) {
  if (utf8.empty() || !(style.size > 0)) return {};
  if (style.capitals) {
    TextStyle plain = style;
    // Clearing the flag ends the recursion after one level.
    plain.capitals = false;
    return EstimateTextSize(ToCapitals(utf8), plain, width);
  }
  const float advance = style.size * 0.55f;
  const float line_height = style.size * 1.2f;
  // Code points per explicit line; wrapping splits long lines at the width.
  float widest = 0;
  int lines = 0;
  size_t start = 0;
  // With <=, a trailing newline counts as one more empty line: "a\n" gives two.
  while (start <= utf8.size()) {
    size_t end = std::min(utf8.find('\n', start), utf8.size());
    int points = 0;
    for (size_t i = start; i < end; ++i)
      if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++points;
    float line = static_cast<float>(points) * advance;
    if (style.wrap && width > 0 && line > width) {
      // At size 20 the advance is 11, so 10 code points make 110; width 50 gives ceil(2.2) = 3
      // lines.
      lines += static_cast<int>(std::ceil(line / width));
      widest = std::max(widest, width);
    } else {
      ++lines;
      widest = std::max(widest, line);
    }
    start = end + 1;
  }
  // The outline grows both sides, the shadow only one.
  const float extra = 2 * std::max(0.f, style.outline) + std::max(0.f, style.shadow);
  return {widest + extra, static_cast<float>(lines) * line_height + extra};
}

SizeF IDrawTarget::MeasureText(std::string_view utf8, const TextStyle& style, float width) {
  return EstimateTextSize(utf8, style, width);
}

}  // namespace engine
