/*
 * Copies the C library's current number format into owned strings, since a later localeconv or
 * setlocale call may overwrite the source; a null or empty decimal point keeps the default.
 */
#include "config/number_format.h"

#include <clocale>

namespace Tavrix::Config {

NumberFormat NumberFormat::Current() {
  NumberFormat format;
  if (const std::lconv* conv = std::localeconv()) {
    if (conv->decimal_point != nullptr && conv->decimal_point[0] != '\0') {
      format.DecimalPoint = conv->decimal_point;
    }
    if (conv->thousands_sep != nullptr) format.GroupSeparator = conv->thousands_sep;
    if (conv->grouping != nullptr) format.Grouping = conv->grouping;
  }
  return format;
}

}  // namespace Tavrix::Config
