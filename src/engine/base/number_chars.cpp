/*
 * Reads and writes floating-point numbers as text in a character range, through the standard
 * library where it has the floating-point forms and through the detail functions otherwise. Those
 * functions hand a C parser, Strtod or Strtof, to a shared template. ParseFloat parses the input
 * once with it, while WriteFloat uses it to test whether a candidate text reads back as the value.
 */
#include "engine/base/number_chars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// strtod/strtof on a NUL-terminated copy, held to what from_chars accepts.
template <typename T, typename Parse>
std::from_chars_result ParseFloat(const char* first, const char* last, T& value, Parse parse) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  // The C parsers would skip leading white space and accept '+', so the first character after an
  // optional minus is checked before they run.
  if (p == last || !(IsDigit(*p) || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
    return {first, std::errc::invalid_argument};
  std::string text(first, last);
  // "0x1p3" is hex to strtod but "0" followed by other text to from_chars.
  const size_t sign = text[0] == '-' ? 1 : 0;
  if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X'))
    text.resize(sign + 1);
  // The parser sets errno on a range error but does not clear it on success, so an earlier ERANGE
  // would otherwise be taken for this one.
  errno = 0;
  char* end = nullptr;
  const T parsed = parse(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  // ERANGE may also come with a tiny but nonzero result, which is kept. "1e999" gives infinity and
  // is refused, while a literal "inf" sets no ERANGE and passes.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {ptr, std::errc::result_out_of_range};
  value = parsed;
  return {ptr, std::errc()};
}

// The shortest text that reads back as `value`, as std::to_chars gives it:
// the fewer significant digits in "%g" form, or the plain "%f" form where
// that is no longer (100, not 1e+02).
template <typename T, typename Parse>
std::to_chars_result WriteFloat(char* first, char* last, T value, int max_digits, Parse parse) {
  char text[64];
  int length = 0;
  for (int digits = 1; digits <= max_digits; ++digits) {
    length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (!std::isfinite(value) || parse(text, nullptr) == value) break;
  }
  // For 100 the first loop stops at "1e+02", five characters; here zero decimals give "100", which
  // is shorter and reads back, so it takes over. The bound keeps the fixed text within its buffer.
  if (std::isfinite(value) && std::fabs(static_cast<double>(value)) < 1e17) {
    char fixed[64];
    for (int decimals = 0; decimals <= max_digits; ++decimals) {
      const int n = std::snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
      if (n >= length) break;
      if (parse(fixed, nullptr) == value) {
        std::memcpy(text, fixed, static_cast<size_t>(n) + 1);
        length = n;
        break;
      }
    }
  }
  // Checked before copying, so a range that is too short is left unwritten; the text gets no
  // terminating NUL.
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<size_t>(length));
  return {first + length, std::errc()};
}

double Strtod(const char* s, char** e) { return std::strtod(s, e); }
// Rounds straight to float: 0.1f passes at one digit, where "0.1" parsed as a double would not
// equal it.
float Strtof(const char* s, char** e) { return std::strtof(s, e); }

}  // namespace

namespace detail {
std::from_chars_result FromCharsByStrtod(const char* first, const char* last, double& value) {
  return ParseFloat(first, last, value, Strtod);
}
std::from_chars_result FromCharsByStrtod(const char* first, const char* last, float& value) {
  return ParseFloat(first, last, value, Strtof);
}
std::to_chars_result ToCharsBySnprintf(char* first, char* last, double value) {
  return WriteFloat(first, last, value, 17, Strtod);
}
std::to_chars_result ToCharsBySnprintf(char* first, char* last, float value) {
  return WriteFloat(first, last, value, 9, Strtof);
}
}  // namespace detail

#if defined(__cpp_lib_to_chars)
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
#else
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return detail::FromCharsByStrtod(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return detail::FromCharsByStrtod(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, double value) {
  return detail::ToCharsBySnprintf(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
  return detail::ToCharsBySnprintf(first, last, value);
}
#endif

}  // namespace engine
