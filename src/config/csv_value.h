#pragma once
// Reading one cell text as a typed value. Each reader gives the value, or
// nothing with `error` set to why the text could not be read.

#include "config/number_format.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tavrix::Config {

// White space, an optional sign, decimal digits, white space; fits int32_t.
std::optional<int32_t> ReadCsvInt(std::string_view text, std::string& error);

// White space, an optional sign, digits (grouped by the format's group
// separator or not), optionally the format's decimal point and digits, an
// optional exponent, white space. The value must fit a float.
std::optional<float> ReadCsvFloat(std::string_view text, const NumberFormat& format, std::string& error);

std::string_view TrimCsvSpace(std::string_view text);

// The exact name of one of the enumeration's values, or the number of one.
template <typename E>
std::optional<E> ReadCsvEnum(std::string_view text, std::string& error) {
  const std::string_view trimmed = TrimCsvSpace(text);
  for (const auto& [name, value] : EnumValues(E{})) {
    if (name == trimmed) return value;
  }
  std::string number_error;
  if (const auto number = ReadCsvInt(trimmed, number_error)) {
    for (const auto& entry : EnumValues(E{})) {
      if (static_cast<int64_t>(entry.second) == *number) return entry.second;
    }
    error = fmt::format("'{}' is not a value of {}", text, EnumTypeName(E{}));
    return std::nullopt;
  }
  error = fmt::format("'{}' is not a name of {}", text, EnumTypeName(E{}));
  return std::nullopt;
}

}  // namespace Tavrix::Config
