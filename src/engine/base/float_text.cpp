#include "engine/base/float_text.h"

#include <charconv>
#include <system_error>

namespace engine {

double FloatAsWritten(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double result = static_cast<double>(value);
  if (written.ec == std::errc()) std::from_chars(text, written.ptr, result);
  return result;
}

}  // namespace engine
