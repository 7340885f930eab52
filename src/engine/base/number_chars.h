#pragma once
// std::from_chars and std::to_chars under one name for every number type.
// Where the standard library lacks them for floating point (the browser
// build's libc++), the floating-point forms are made from strtod and
// snprintf with the standard's results: no leading space or '+', no hex
// without a prefix, result_out_of_range leaving the value as it was, and the
// shortest text that reads back as the same value.

#include <charconv>
#include <concepts>

namespace engine {

template <std::integral T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

template <std::integral T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  return std::to_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);

namespace detail {
// The forms made from strtod and snprintf, compiled everywhere so that tests
// hold them to the standard library's.
std::from_chars_result FromCharsByStrtod(const char* first, const char* last, double& value);
std::from_chars_result FromCharsByStrtod(const char* first, const char* last, float& value);
std::to_chars_result ToCharsBySnprintf(char* first, char* last, double value);
std::to_chars_result ToCharsBySnprintf(char* first, char* last, float value);
}  // namespace detail

}  // namespace engine
