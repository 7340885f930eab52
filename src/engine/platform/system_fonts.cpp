#include "engine/platform/system_fonts.h"

#include <cstdio>
#include <filesystem>

namespace engine {
namespace {

// `command` is one of the fixed command lines below: nothing from outside
// goes into it.
std::string FontconfigMatch(const char* command) {
  FILE* pipe = popen(command, "r");
  if (pipe == nullptr) return {};
  std::string out;
  char buffer[512];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

}  // namespace

std::string FindSystemFont(bool bold) {
  std::error_code ec;
  std::string matched = FontconfigMatch(bold ? "fc-match -f '%{file}' 'DejaVu Sans:style=Bold' 2>/dev/null"
                                             : "fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null");
  // fontconfig answers with its nearest font even without DejaVu; only take
  // it when it is the face asked for.
  if (!matched.empty() && matched.find("DejaVuSans") != std::string::npos &&
      std::filesystem::is_regular_file(matched, ec))
    return matched;
  std::string debian =
      bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (std::filesystem::is_regular_file(debian, ec)) return debian;
  return {};
}

std::string FindDisplayFont(bool bold) {
  std::error_code ec;
  const std::string debian = bold ? "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
                                  : "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";
  if (std::filesystem::is_regular_file(debian, ec)) return debian;
  const std::string out = FontconfigMatch(bold ? "fc-match -f '%{file}' 'Comfortaa:style=Bold' 2>/dev/null"
                                               : "fc-match -f '%{file}' 'Comfortaa:style=Regular' 2>/dev/null");
  if (out.find(bold ? "Comfortaa-Bold" : "Comfortaa-Regular") != std::string::npos &&
      std::filesystem::is_regular_file(out, ec))
    return out;
  return {};
}

}  // namespace engine
