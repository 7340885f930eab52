#pragma once
// How numbers are written in the process's current locale (LC_NUMERIC).

#include <string>

namespace Tavrix::Config {

struct NumberFormat {
  std::string DecimalPoint = ".";
  std::string GroupSeparator;  // empty: no grouping
  std::string Grouping;        // group sizes from the right, as localeconv gives them

  // The format of the current LC_NUMERIC locale.
  static NumberFormat Current();
};

}  // namespace Tavrix::Config
