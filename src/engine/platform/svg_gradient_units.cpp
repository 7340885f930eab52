#include "engine/platform/svg_gradient_units.h"

#include <array>
#include <charconv>
#include <string_view>

#include <fmt/format.h>

#include "engine/base/number_chars.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 9> COORDINATES{"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"};

// `name="number"` in `tag` (a start tag) as `name="number*100%"`; a value
// with a unit or percent sign stays.
void ToPercent(std::string& tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    // Whole attribute names only (not the "r" of "gradientUnits").
    if (at == 0 || (tag[at - 1] != ' ' && tag[at - 1] != '\t' && tag[at - 1] != '\n' && tag[at - 1] != '\r')) continue;
    const size_t eq = at + name.size();
    if (eq + 1 >= tag.size() || tag[eq] != '=' || (tag[eq + 1] != '"' && tag[eq + 1] != '\'')) continue;
    const char quote = tag[eq + 1];
    const size_t start = eq + 2;
    const size_t end = tag.find(quote, start);
    if (end == std::string::npos) return;
    double value = 0;
    const auto [ptr, error] = FromChars(tag.data() + start, tag.data() + end, value);
    if (error != std::errc() || ptr != tag.data() + end) continue;
    tag.replace(start, end - start, fmt::format("{}%", value * 100));
  }
}

}  // namespace

std::string BoundingBoxGradientsInPercent(std::string svg) {
  for (const std::string_view element : {"<linearGradient", "<radialGradient"}) {
    for (size_t open = svg.find(element); open != std::string::npos; open = svg.find(element, open + 1)) {
      const size_t close = svg.find('>', open);
      if (close == std::string::npos) break;
      std::string tag = svg.substr(open, close - open);
      // User-space gradients mean pixels; one that takes another's settings
      // (href) may take its units too.
      if (tag.find("userSpaceOnUse") != std::string::npos || tag.find("href") != std::string::npos) continue;
      for (const std::string_view name : COORDINATES) ToPercent(tag, name);
      svg.replace(open, close - open, tag);
    }
  }
  return svg;
}

}  // namespace engine
