/*
 * Prints the float as decimal text and parses that text as a double; if printing fails, the
 * plainly widened value is returned.
 */
#include "engine/base/float_text.h"

#include <charconv>
#include <system_error>

#include "engine/base/number_chars.h"

namespace engine {

double FloatAsWritten(float value) {
  char text[32];
  const auto written = engine::ToChars(text, text + sizeof text, value);
  double result = static_cast<double>(value);
  if (written.ec == std::errc()) engine::FromChars(text, written.ptr, result);
  return result;
}

}  // namespace engine
